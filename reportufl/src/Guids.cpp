// The one definition of the type library's GUIDs.
#include <initguid.h>

#include "DediRorora4RO.h"
