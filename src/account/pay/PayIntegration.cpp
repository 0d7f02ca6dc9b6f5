#include "account/pay/PayIntegration.h"
