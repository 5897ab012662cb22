// The module host as a loadable library: everything comes from the host's
// static library; the version script leaves only the exports visible.
#include "host/api/halcor_exports.h"
