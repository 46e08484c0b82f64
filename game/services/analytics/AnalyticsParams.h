#pragma once
// The extra parameters the game passes with an analytics event: an ordered dictionary of
// none / int / float / bool / text values (see sdk/analytics/EventParams.h).
//
// Operations take `AnalyticsParams*`: none means "no parameters", and a back-end that adds
// keys adds them to the caller's dictionary (each creates its own when none was passed),
// so the back-ends of one call share it and the caller gets it back with their keys.
#include "sdk/analytics/EventParams.h"

using AnalyticsParams = AnalyticsSdk::EventParams;
using AnalyticsValue = AnalyticsSdk::ParamValue;
