// The one place where the type library's GUIDs are defined.
#include <initguid.h>

#include "Orrinet.h"
