// The library's module: its type library, AppID and the one class it serves.
#pragma once

#include "framework/DllModule.h"

class COrrinetModule : public framework::DllModule {
public:
    COrrinetModule();
};

extern COrrinetModule orrinetModule;
