// The one definition of the type library's GUIDs in the test program.
#include <initguid.h>

#include "DediRorora4RO.h"
