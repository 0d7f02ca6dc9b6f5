// fuzz-dictionary: json.dict
// fuzz-max-len: 262144
// The prize texts of the server's system prizes (a JSON array of prize items
// held as text in each entry): read into prize items, or nothing for a text
// that is no array; each item's kind and count are then read as the cells do.

#include "support/FuzzHost.h"
#include "account/rewards/UIUserPrizePanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  const auto prizes = Client::UIUserPrizePanel::JsonParse(fuzz::Text(data, size));
  long long sum = 0;
  for (const auto& prize : prizes) {
    if (!prize) __builtin_trap();
    sum += static_cast<long long>(prize->type) + prize->count;
  }
  (void)sum;
  return 0;
}
