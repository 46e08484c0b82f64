/*
 * Looks up the toolkit and its advertising module afresh on each consent query, so a missing
 * module reads as false, just like a missing toolkit.
 */
#include "game/toolkit/advertising/AdvertisingWrapper.h"

#include "game/toolkit/QuorvelToolkit.h"
#include "game/toolkit/advertising/AdvertisingHelper.h"

namespace QuorvelGames::Wrappers::Advertising {
bool AdvertisingWrapper::HasConsent() const
{
    QuorvelToolkit* toolkit = QuorvelToolkit::Instance();
    AdvertisingHelper* module = toolkit ? toolkit->Advertising() : nullptr;
    return module && module->GetUserConsent();
}
} // namespace QuorvelGames::Wrappers::Advertising
