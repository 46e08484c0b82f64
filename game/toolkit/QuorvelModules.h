#pragma once
// The registry of the toolkit's modules that live in their own folders, and the one list
// that registers them (RegisterQuorvelModules in QuorvelModules.cpp). Adding a module or a
// wrapper is one line in that list; the start-up chain in QuorvelToolkit never changes.
//
// A slot left empty keeps the toolkit working as it does with nothing configured there:
//   analytics     a module that builds the listed wrappers through the factory (unknown ids
//                 warn) and reports success once they are ready, at once for none
//   A/B testing   the same around its one wrapper; it only starts with remote values
//   consent, text tables   none: AskForConsent does nothing, IsConsentDisplayed is false
//
// The analytics module's class must also implement AdTracking to receive the ad wrappers'
// request and impression reports. The consent manager and text tables implement
// CMP::AbstractCMPManager and CMP::AbstractLocalizationManager.
#include <functional>
#include <memory>
#include <vector>

#include "game/toolkit/WrapperIds.h"

namespace QuorvelGames {
class AbstractHelper;
struct QuorvelRemoteConfig;
namespace CMP {
class AbstractCMPManager;
class AbstractLocalizationManager;
} // namespace CMP

struct ModuleBuilders {
    std::function<std::unique_ptr<AbstractHelper>(const std::vector<Wrappers::AnalyticsWrapperId>& ids)> analytics;
    // `remoteValues` is none when the toolkit has no remote-values asset.
    std::function<std::unique_ptr<AbstractHelper>(Wrappers::ABTestingWrapperId id,
                                                  const QuorvelRemoteConfig* remoteValues)>
        abTesting;
    std::function<std::unique_ptr<CMP::AbstractCMPManager>()> cmp;
    std::function<std::unique_ptr<CMP::AbstractLocalizationManager>()> localization;
};

// The registered builders (filled by RegisterQuorvelModules on first use). Tests may swap
// slots and put them back.
ModuleBuilders& QuorvelModules();

// Registers every module and wrapper this build has. Run once, on first use of the
// registry or the wrapper factory.
void RegisterQuorvelModules(ModuleBuilders& modules);
} // namespace QuorvelGames
