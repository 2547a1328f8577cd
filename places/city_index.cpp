/*
 * Builds a list of world cities to pick a birth place from and ranks them against a typed name.
 * libraryCities reads every city of the geonames library, making its Chinese texts simplified
 * through a shared OpenCC converter; load then flags each city whose English name matches its
 * zone's location as principal, and addZoneLocations appends the zone1970.tab zones still lacking
 * one. The constructor precomputes a simplified key and a folded Latin key per city; search
 * matches the query against both and orders hits by tier, principal flag and population.
 */
#include "places/city_index.h"

#include <geonames/geonames.h>
#include <glib.h>
#include <libintl.h>
#include <opencc/opencc.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace places {

namespace {

constexpr const char* kDomain = "geonames";  // the library's gettext domain
constexpr std::streamsize kTableLimit = 1 << 20;  // a zone table is some 20 KB

// OpenCC's traditional-to-simplified converter, opened once; conversions are serialised.
class Simplifier {
 public:
  // opencc_open returns (opencc_t)-1 on failure, which usable tests; such a converter is never
  // closed and every conversion returns its input.
  Simplifier() : converter_(opencc_open("t2s.json")) {}
  ~Simplifier() {
    if (usable()) opencc_close(converter_);
  }
  Simplifier(const Simplifier&) = delete;
  Simplifier& operator=(const Simplifier&) = delete;

  std::string convert(std::string_view text) {
    if (!usable() || text.empty()) return std::string(text);
    std::lock_guard lock(mutex_);
    char* out = opencc_convert_utf8(converter_, text.data(), text.size());
    // A failed conversion gives back the input unchanged rather than an empty text.
    if (!out) return std::string(text);
    std::string result(out);
    opencc_convert_utf8_free(out);
    return result;
  }

 private:
  bool usable() const { return converter_ != reinterpret_cast<opencc_t>(-1); }
  opencc_t converter_;
  std::mutex mutex_;
};

Simplifier& simplifier() {
  // A function-local static is built once, on first use, even when several threads call here.
  static Simplifier s;
  return s;
}

bool hasNonAscii(std::string_view text) {
  // Any byte with the high bit set belongs to a UTF-8 character beyond ASCII; pure ASCII texts
  // skip OpenCC and its lock.
  return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
}

// The location a zone is named after: "America/New_York" -> "New York".
std::string zoneLocation(std::string_view zone) {
  const auto slash = zone.rfind('/');
  std::string name(slash == std::string_view::npos ? zone : zone.substr(slash + 1));
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// Reads at most kTableLimit bytes of a tz table; its lines without comments, split at tabs.
std::vector<std::vector<std::string>> readTable(const std::string& path) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path, std::ios::binary);
  if (!in) return rows;
  // The buffer is sized to the limit and then cut to the bytes actually read, so a longer file is
  // read only in part.
  std::string data(static_cast<std::size_t>(kTableLimit), '\0');
  in.read(data.data(), kTableLimit);
  data.resize(static_cast<std::size_t>(in.gcount()));
  std::istringstream lines(data);
  for (std::string line; std::getline(lines, line);) {
    // Lines starting with '#' are comments; each other line becomes one row, e.g. "MY", tab,
    // "Malaysia" gives {"MY", "Malaysia"}.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string f; std::getline(parts, f, '\t');) fields.push_back(f);
    rows.push_back(std::move(fields));
  }
  return rows;
}

// One ISO 6709 coordinate of zone1970.tab: sign, then degrees (`degreeDigits`), minutes and
// optional seconds; nothing when malformed.
std::optional<double> readCoordinate(std::string_view s, int degreeDigits) {
  if (s.empty() || (s[0] != '+' && s[0] != '-')) return std::nullopt;
  const std::string_view digits = s.substr(1);
  const std::size_t n = digits.size();
  if (n != static_cast<std::size_t>(degreeDigits + 2) &&
      n != static_cast<std::size_t>(degreeDigits + 4))
    return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t len) {
    return std::stoi(std::string(digits.substr(at, len)));
  };
  const auto d = static_cast<std::size_t>(degreeDigits);
  // E.g. "+0117" with 2 degree digits gives 1 + 17/60 = 1.2833, and "+10351" with 3 gives 103 +
  // 51/60 = 103.85.
  double value = number(0, d) + number(d, 2) / 60.0;
  if (n == d + 4) value += number(d + 2, 2) / 3600.0;
  return s[0] == '-' ? -value : value;
}

// "+0117+10351" into latitude and longitude.
std::optional<std::pair<double, double>> readPosition(std::string_view s) {
  // The search starts at index 1 so the latitude's own sign is passed over; in "+0117+10351" it
  // finds the '+' at 5.
  const auto split = s.find_first_of("+-", 1);
  if (split == std::string_view::npos) return std::nullopt;
  const auto lat = readCoordinate(s.substr(0, split), 2);
  const auto lon = readCoordinate(s.substr(split), 3);
  if (!lat || !lon) return std::nullopt;
  return std::pair{*lat, *lon};
}

std::vector<City> libraryCities() {
  std::vector<City> cities;
  const gint n = geonames_get_n_cities();
  cities.reserve(static_cast<std::size_t>(std::max(n, 0)) + 400);
  for (gint i = 0; i < n; ++i) {
    GeonamesCity* c = geonames_get_city(i);
    if (!c) continue;
    City city;
    city.name = toSimplified(text(geonames_city_get_name(c)));
    city.state = toSimplified(text(geonames_city_get_state(c)));
    city.country = toSimplified(text(geonames_city_get_country(c)));
    city.countryCode = text(geonames_city_get_country_code(c));
    city.zone = text(geonames_city_get_timezone(c));
    city.latitude = geonames_city_get_latitude(c);
    city.longitude = geonames_city_get_longitude(c);
    city.population = geonames_city_get_population(c);
    // A city is a GVariant (id, name, ...); its second member is the untranslated name.
    if (g_variant_is_of_type(c, G_VARIANT_TYPE("(sssssssudd)"))) {
      const char* english = nullptr;
      // "&s" borrows the string inside c, so it is copied into englishName before
      // geonames_city_free releases c.
      g_variant_get_child(c, 1, "&s", &english);
      city.englishName = text(english);
    } else {
      // Without the expected layout the English name falls back to the translated name.
      city.englishName = city.name;
    }
    geonames_city_free(c);
    cities.push_back(std::move(city));
  }
  return cities;
}

// The principal location of each zone1970.tab zone that the library lacks.
void addZoneLocations(std::vector<City>& cities, const std::string& folder) {
  std::set<std::string> present;
  for (const City& c : cities)
    if (c.principal) present.insert(c.zone);
  std::map<std::string, std::string> countryNames;  // ISO code -> English, from iso3166.tab
  for (const auto& row : readTable(folder + "/iso3166.tab"))
    if (row.size() >= 2) countryNames[row[0]] = row[1];
  for (const auto& row : readTable(folder + "/zone1970.tab")) {
    // A row needs country codes, coordinates and zone; a zone already present is skipped, and the
    // insert below keeps a repeated row from adding it twice.
    if (row.size() < 3 || present.count(row[2])) continue;
    const auto position = readPosition(row[1]);
    if (!position) continue;
    City city;
    city.zone = row[2];
    city.englishName = zoneLocation(city.zone);
    // The first field may list several codes separated by commas; the first is kept.
    city.countryCode = row[0].substr(0, row[0].find(','));
    const std::string countryChinese =
        toSimplified(g_dgettext(kDomain, city.countryCode.c_str()));
    const auto english = countryNames.find(city.countryCode);
    // A city-state is named as its country (Singapore, Macau).
    const bool cityState = english != countryNames.end() && english->second == city.englishName;
    // Other added zones keep the English location, e.g. "New York" for "America/New_York".
    city.name = cityState ? countryChinese : city.englishName;
    city.country = countryChinese == city.countryCode && english != countryNames.end()
                       ? english->second
                       : countryChinese;
    std::tie(city.latitude, city.longitude) = *position;
    city.principal = true;
    present.insert(city.zone);
    cities.push_back(std::move(city));
  }
}

}  // namespace

std::string City::label() const {
  std::string s = name;
  if (!state.empty()) s += " · " + state;
  if (!country.empty()) s += " · " + country;
  return s;
}

void useChineseCatalogues() {
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  const std::string current = messages ? messages : "C";
  // The "C" and "POSIX" locales ignore LANGUAGE; C.UTF-8 honours it.
  if (current == "C" || current == "POSIX") std::setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", "zh_CN:zh", 1);
  // Catalogue texts of the library's domain arrive in UTF-8 whatever the locale's codeset.
  bind_textdomain_codeset(kDomain, "UTF-8");
}

std::string toSimplified(std::string_view text) {
  return hasNonAscii(text) ? simplifier().convert(text) : std::string(text);
}

std::string foldLatin(std::string_view text) {
  const std::string s(text);
  // g_str_to_ascii transliterates, e.g. "Zürich" to "Zurich", and puts '?' for characters it
  // cannot render, such as Chinese ones.
  gchar* ascii = g_str_to_ascii(s.c_str(), "C");
  gchar* lower = g_ascii_strdown(ascii, -1);
  std::string result(lower);
  g_free(lower);
  g_free(ascii);
  return result;
}

CityIndex CityIndex::load(const std::string& zoneInfoFolder) {
  std::vector<City> cities = libraryCities();
  for (City& c : cities)
    c.principal = !c.zone.empty() && foldLatin(c.englishName) == foldLatin(zoneLocation(c.zone));
  addZoneLocations(cities, zoneInfoFolder);
  return CityIndex(std::move(cities));
}

const CityIndex& CityIndex::world() {
  static const CityIndex index = load();
  return index;
}

CityIndex::CityIndex(std::vector<City> cities) : cities_(std::move(cities)) {
  keys_.reserve(cities_.size());
  for (const City& c : cities_) keys_.push_back({toSimplified(c.name), foldLatin(c.englishName)});
}

std::vector<const City*> CityIndex::search(std::string_view query, std::size_t limit) const {
  const auto first = query.find_first_not_of(" \t\r\n");
  // A query of only blanks, or a limit of 0, finds nothing.
  if (first == std::string_view::npos || limit == 0) return {};
  query = query.substr(first, query.find_last_not_of(" \t\r\n") - first + 1);
  const std::string chinese = toSimplified(query);
  const std::string latin = foldLatin(query);
  // A '?' in the folded query means some character had no Latin form, as with a Chinese query, so
  // only the simplified key is matched then.
  const bool latinUsable = latin.find('?') == std::string::npos;
  // 0 = exact, 1 = begins with the query, 2 = holds it, 3 = no match.
  const auto tierOf = [](std::string_view key, std::string_view q) {
    if (key == q) return 0;
    if (key.substr(0, q.size()) == q) return 1;
    return key.find(q) != std::string_view::npos ? 2 : 3;
  };
  std::vector<std::tuple<int, bool, std::uint32_t, std::size_t>> found;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    int tier = tierOf(keys_[i].name, chinese);
    if (latinUsable) tier = std::min(tier, tierOf(keys_[i].english, latin));
    // The principal flag is stored negated so that false, a principal city, sorts first.
    if (tier < 3) found.emplace_back(tier, !cities_[i].principal, cities_[i].population, i);
  }
  const auto better = [](const auto& a, const auto& b) {
    if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
    if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
    if (std::get<2>(a) != std::get<2>(b)) return std::get<2>(a) > std::get<2>(b);
    return std::get<3>(a) < std::get<3>(b);
  };
  const std::size_t n = std::min(limit, found.size());
  // Only the first n places are sorted, e.g. 20 out of several hundred hits for a short query.
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n), found.end(),
                    better);
  std::vector<const City*> result;
  result.reserve(n);
  // The pointers point into cities_ and stay valid as long as this index.
  for (std::size_t k = 0; k < n; ++k) result.push_back(&cities_[std::get<3>(found[k])]);
  return result;
}

}  // namespace places
