#pragma once
// One request line of a batch: a JSON object whose members are texts, numbers, true, false or
// null, read with the JSON library.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The members of the object on `line`, in the order of their names; the last of two members
// of one name counts. Bytes of a text that are not UTF-8 read as U+FFFD. Nothing, with a
// message naming the first problem in `error`, when the line is no such object.
std::optional<nlohmann::json> readRequestObject(std::string_view line, std::string& error);

}  // namespace cli
