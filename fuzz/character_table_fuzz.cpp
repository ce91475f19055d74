// The character table reader on any JSON document.
#include <cstdint>
#include <string>

#include "engine/render/character_table.hpp"

// Parses the bytes as JSON with exceptions off and comments allowed, drops what does not parse and
// passes the rest to the table reader, ignoring its result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size,
                                           nullptr, false, true);
    if (doc.is_discarded()) return 0;
    std::vector<std::string> errors;
    (void)ka::CharacterTable::from_json(doc, errors);
    return 0;
}
