#include "core/text/datetext.h"
