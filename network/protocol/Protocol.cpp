// The records and traits compiled on their own, so a header that misses an include fails here.
#include "network/protocol/Kinds.h"
#include "network/protocol/Messages.h"
#include "network/protocol/Payloads.h"
