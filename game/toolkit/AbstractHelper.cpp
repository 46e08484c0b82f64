/*
 * Passes a consent choice on; while m_cmp is null, as before Init, it is dropped.
 */
#include "game/toolkit/AbstractHelper.h"

#include "game/toolkit/AbstractCMPManager.h"

namespace QuorvelGames {
void AbstractHelper::SetConsent(ConsentState value, ConsentType type)
{
    if (m_cmp)
        m_cmp->SetConsent(value, type);
}
} // namespace QuorvelGames
