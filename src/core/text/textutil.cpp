#include "core/text/textutil.h"
