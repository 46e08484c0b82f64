#pragma once
// A placeholder back-end: it takes the manager and the progression calls and sends nothing.
#include "game/services/analytics/AbstractAnalyticsWrapper.h"

namespace Quorvel::Internal::Analytics {
class PeltoWrapper : public AbstractAnalyticsWrapper {
public:
    void Init(AnalyticsManager* manager) override { AbstractAnalyticsWrapper::Init(manager); }
    void LogProgressionStart(int, const std::string&, int, AnalyticsParams*) override {}
    void LogProgressionComplete(int, bool, int, float, int, AnalyticsParams*) override {}
};
} // namespace Quorvel::Internal::Analytics
