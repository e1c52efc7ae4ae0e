/*
 * Frees a result's kept string with free and clears the pointer, so a repeat call does nothing.
 */
#include "ResultAccess.h"

#include <cstdlib>

namespace brackwell {

void FreeKeptString(tilvane2::IUserData* userData) {
    if (void* kept = userData->GetUserData()) {
        std::free(kept);
        userData->SetUserData(nullptr);
    }
}

} // namespace brackwell
