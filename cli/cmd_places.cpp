// tessarimbolux-cli places: the cities of the world a birth abroad can name, as JSON Lines.
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "cli_command.h"
#include "help_texts.h"
#include "json_output.h"
#include "places/city_index.h"

namespace {

constexpr const char* kName = "places";

// Builds one city as a single-line JSON object. Coordinates go through cli::jsonNumber, and
// "label" is the city's own label() text.
std::string cityJson(const places::City& c) {
  cli::Json j = cli::Json::object();
  j["name"] = c.name;
  j["englishName"] = c.englishName;
  j["state"] = c.state;
  j["country"] = c.country;
  j["countryCode"] = c.countryCode;
  j["zone"] = c.zone;
  j["latitude"] = cli::jsonNumber(c.latitude);
  j["longitude"] = cli::jsonNumber(c.longitude);
  j["population"] = c.population;
  j["principal"] = c.principal;
  j["label"] = c.label();
  return cli::jsonLine(j);
}

int runPlaces(const std::vector<std::string>& args) {
  std::string query;
  // With no --limit, at most 20 cities are printed.
  std::size_t limit = 20;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::kPlaces;
      return 0;
    }
    if (a == "--limit") {
      if (i + 1 >= args.size()) return cli::usageError(kName, "--limit needs a value");
      const std::string& v = args[++i];
      // std::from_chars rejects a sign, an empty value and trailing characters. The range check
      // then rejects "0" and anything over 1000.
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), limit);
      if (ec != std::errc() || end != v.data() + v.size() || limit == 0 || limit > 1000)
        return cli::usageError(kName, "--limit must be a number from 1 to 1000: " + v);
    } else if (query.empty() && !a.empty()) {
      query = a;
    } else {
      return cli::usageError(kName, "unexpected argument " + a);
    }
  }
  if (query.empty()) return cli::usageError(kName, "QUERY is missing");
  const auto found = places::CityIndex::world().search(query, limit);
  for (const places::City* c : found) std::cout << cityJson(*c) << '\n';
  std::cout.flush();
  // Exit status 1 when nothing matched, so a caller can tell an empty result from a match without
  // parsing output.
  return found.empty() ? 1 : 0;
}

const bool registered = cli::registerCommand(
    {kName, "the world's cities matching a name (births abroad), as JSON Lines", &runPlaces});

}  // namespace
