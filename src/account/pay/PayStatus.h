#pragma once
// The outcome of a payment, as the payment page reports it in its "result"
// argument.

namespace Client {

enum class PayStatus : int { Fail = 0, Success = 1, Cancel = 2, Error = 3 };

}  // namespace Client
