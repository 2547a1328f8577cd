#include "request_line.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "json_output.h"

namespace cli {
namespace {

using nlohmann::json;

// Builds the flat object and names the first problem the way the tool always has.
class FlatObjectReader : public nlohmann::json_sax<json> {
 public:
  json members = json::object();
  std::string error;

  bool null() override { return member(nullptr); }
  bool boolean(bool value) override { return member(value); }
  bool number_integer(number_integer_t value) override { return member(value); }
  bool number_unsigned(number_unsigned_t value) override { return member(value); }
  bool number_float(number_float_t value, const string_t&) override { return member(value); }
  bool string(string_t& value) override { return member(std::move(value)); }
  bool binary(binary_t&) override { return notAValue(); }
  bool start_object(std::size_t) override {
    if (inObject_) return notAValue();
    inObject_ = true;
    return true;
  }
  bool key(string_t& name) override {
    key_ = name;
    return true;
  }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return notAValue(); }
  bool end_array() override { return true; }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    const std::string_view what = e.what();
    const auto says = [&](std::string_view part) { return what.find(part) != std::string_view::npos; };
    if (says("; expected end of input")) error = "text after the request object";
    else if (says("while parsing object key")) error = "expected a quoted member name";
    else if (says("while parsing object separator")) error = "expected ':' after \"" + key_ + "\"";
    else if (says("while parsing object -")) error = "expected ',' or '}'";
    else notAValue();
    return false;
  }

 private:
  bool member(json value) {
    if (!inObject_) return notAnObject();
    members[key_] = std::move(value);
    return true;
  }
  bool notAnObject() {
    error = "a request line must be one JSON object";
    return false;
  }
  bool notAValue() {
    if (!inObject_) return notAnObject();
    error = "the value of \"" + key_ + "\" is not a text, number or flag";
    return false;
  }

  bool inObject_ = false;
  std::string key_;
};

// The tool has always read a number as the longest run of digits, signs, points and exponent
// marks, taken when strtod takes all of it; JSON is stricter ("+1", "01" and "1." are none).
// Outside texts, each such run is written in JSON's form before the library reads the line,
// and a run strtod does not take becomes '#', which starts no JSON value. A run too large for
// a double becomes 0.5, which is read as a number that is no whole number, as it was before.
std::string withJsonNumbers(std::string_view line) {
  const auto inRun = [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
  };
  std::string out;
  out.reserve(line.size());
  bool inText = false;
  for (std::size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (inText || c == '"') {
      out += c;
      ++i;
      if (inText && c == '\\' && i < line.size()) out += line[i++];
      else if (c == '"') inText = !inText;
      continue;
    }
    if (!inRun(c) || c == 'e' || c == 'E') {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && inRun(line[end])) ++end;
    const std::string run(line.substr(i, end - i));
    char* stop = nullptr;
    const double number = std::strtod(run.c_str(), &stop);
    if (stop != run.c_str() + run.size()) out += '#';
    else if (!std::isfinite(number)) out += "0.5";
    else out += json(number == std::trunc(number) && std::fabs(number) < 1e15
                         ? json(static_cast<std::int64_t>(number))
                         : json(number)).dump();
    i = end;
  }
  return out;
}

}  // namespace

std::optional<json> readRequestObject(std::string_view line, std::string& error) {
  // A byte-order mark is no part of a request line (the library would pass over it).
  if (line.substr(0, 3) == "\xEF\xBB\xBF") {
    error = "a request line must be one JSON object";
    return std::nullopt;
  }
  const std::string text = withJsonNumbers(validUtf8(line));
  FlatObjectReader reader;
  if (!json::sax_parse(text, &reader)) {
    error = reader.error.empty() ? "a request line must be one JSON object" : reader.error;
    return std::nullopt;
  }
  return std::move(reader.members);
}

}  // namespace cli
