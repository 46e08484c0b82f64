#pragma once
// The consent popup's list of partner vendors, a text resource (default
// "Quorvel/Locales/policy") holding {"vendors":[{"id":1,"name":"...","policyUrl":"https://...",
// "purposeIds":[3,5]}, ...]}. Purpose 3 makes an advertising vendor, purpose 5 an analytics
// vendor; a vendor can be both.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvelGames::CMP {
struct VendorData {
    int id = 0;
    std::string name;
    std::string policyUrl;
    std::vector<int> purposeIds;

    bool HasPurpose(int purpose) const;
};

struct VendorsList {
    static constexpr int kAdvertisingPurpose = 3;
    static constexpr int kAnalyticsPurpose = 5;

    std::vector<VendorData> vendors;

    // None when the resource is missing; ContentError when it is malformed.
    static std::optional<VendorsList> Load(std::string_view resourcePath);
    static VendorsList Parse(std::string_view text, const std::string& origin);

    // One "<link>" + policy address + "</link>\n" line per vendor whose address is a web
    // address (http or https); others are left out.
    std::string PolicyLinks() const;
    // The names of the vendors with `purpose`, joined by ", ".
    std::string NamesWithPurpose(int purpose) const;
};
} // namespace QuorvelGames::CMP
