// Every subsystem's umbrella header, together: compiled with the computation libraries only.
#include "platform/platform.h"
#include "foundation/foundation.h"
#include "astro/astro.h"
#include "chartdata/chartdata.h"
#include "prices/prices.h"
#include "events/events.h"
#include "mainwin/mainwin.h"
