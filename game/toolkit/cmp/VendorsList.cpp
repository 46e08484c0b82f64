/*
 * Turns the vendor resource into the texts the settings panel shows. Load fetches the resource and
 * hands it to Parse, and PolicyLinks and NamesWithPurpose then build label text from the parsed
 * list without changing it.
 */
#include "game/toolkit/cmp/VendorsList.h"

#include <algorithm>

#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"

namespace QuorvelGames::CMP {
bool VendorData::HasPurpose(int purpose) const
{
    return std::find(purposeIds.begin(), purposeIds.end(), purpose) != purposeIds.end();
}

// The list is built in a local variable, so an error in a later vendor discards the ones already
// read and the caller gets no partial list.
VendorsList VendorsList::Parse(std::string_view text, const std::string& origin)
{
    const nlohmann::json json = Resources::ParseJson(text, origin);
    const Resources::JsonReader root(json, origin);
    const Resources::JsonReader vendors = root.At("vendors");
    VendorsList out;
    for (std::size_t i = 0; i < vendors.Size(); ++i) {
        const Resources::JsonReader v = vendors.At(i);
        VendorData vendor;
        vendor.id = v.At("id").Int();
        vendor.name = v.At("name").String();
        vendor.policyUrl = v.At("policyUrl").String();
        const Resources::JsonReader purposes = v.At("purposeIds");
        for (std::size_t p = 0; p < purposes.Size(); ++p)
            vendor.purposeIds.push_back(purposes.At(p).Int());
        out.vendors.push_back(std::move(vendor));
    }
    return out;
}

std::optional<VendorsList> VendorsList::Load(std::string_view resourcePath)
{
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text)
        return std::nullopt;
    return Parse(*text, std::string(resourcePath));
}

std::string VendorsList::PolicyLinks() const
{
    std::string out;
    for (const VendorData& v : vendors) {
        // The address is opened in the browser when tapped: only web addresses, and no text
        // that would close the link tag early.
        const bool web = v.policyUrl.rfind("https://", 0) == 0 || v.policyUrl.rfind("http://", 0) == 0;
        if (!web || v.policyUrl.find('<') != std::string::npos)
            continue;
        out += "<link>" + v.policyUrl + "</link>\n";
    }
    return out;
}

std::string VendorsList::NamesWithPurpose(int purpose) const
{
    std::string out;
    for (const VendorData& v : vendors)
        if (v.HasPurpose(purpose))
            out += v.name + ", ";
    // For vendors A and B the loop builds "A, B, ", 6 characters, and erasing from 4 leaves "A,
    // B". With no match the text is empty, and the size check keeps the subtraction from wrapping
    // around.
    if (out.size() >= 2)
        out.erase(out.size() - 2); // the last ", "
    return out;
}
} // namespace QuorvelGames::CMP
