#pragma once
// The JSON the tool prints: one compact line per document, keys in the order they were set,
// UTF-8 passed through.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace cli {

using Json = nlohmann::ordered_json;

// The document as one line. Bytes that are not UTF-8 become U+FFFD, one for each byte;
// control characters other than \r, \n and \t, and DEL, are written as \u00XX.
std::string jsonLine(const Json& document);

// A number as the tool writes it: a whole number without a fraction, non-finite ones as null.
Json jsonNumber(double number);

// The text with every byte that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

// {"key": text} on one line: the answer form of refusals, errors and wrapped texts.
std::string oneFieldJson(std::string_view key, std::string_view text);

}  // namespace cli
