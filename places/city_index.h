#pragma once
// The cities of the world a birth place is picked from: Debian's geonames library (about 24,000
// cities of 15,000 people or more, with coordinates, state, country and IANA zone; Chinese names
// from its gettext catalogue), its Chinese names made simplified with OpenCC, and the principal
// location of every zone of the tz database's zone1970.tab that the library lacks (Singapore,
// the city of Macao, ...). Nothing is kept by hand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace places {

struct City {
  std::string name;         // Chinese (simplified) when the catalogue has it, else English
  std::string englishName;  // as the library or the zone names it
  std::string state;        // Chinese when the catalogue has it; may be empty
  std::string country;      // Chinese when the catalogue has it
  std::string countryCode;  // ISO 3166 alpha-2
  std::string zone;         // IANA zone
  double latitude = 0;      // degrees north
  double longitude = 0;     // degrees east
  std::uint32_t population = 0;
  bool principal = false;   // the principal location of its zone

  // "吉隆坡 · Kuala Lumpur · 马来西亚": name, state and country.
  std::string label() const;
};

// The message catalogues of the libraries speak Chinese from here on (LANGUAGE zh_CN, and a
// message locale that honours it). Called once by each program at start, before any thread.
void useChineseCatalogues();

class CityIndex {
 public:
  // The world's cities: the library's, then the zones' principal locations it lacks, read from
  // `zoneInfoFolder`/zone1970.tab and iso3166.tab. Takes a few hundred milliseconds.
  static CityIndex load(const std::string& zoneInfoFolder = "/usr/share/zoneinfo");
  // The index of this process, loaded on first use (thread-safe).
  static const CityIndex& world();

  explicit CityIndex(std::vector<City> cities);

  // The cities whose name (either script) or English name holds `query` (blanks around it
  // ignored; letters in any case): exact names first, then names that begin with it, then the
  // rest; within each, a zone's principal city first, then by population. At most `limit`.
  std::vector<const City*> search(std::string_view query, std::size_t limit = 20) const;

  const std::vector<City>& cities() const { return cities_; }

 private:
  struct Keys {
    std::string name;     // simplified
    std::string english;  // ASCII, lower case
  };
  std::vector<City> cities_;
  std::vector<Keys> keys_;
};

// The simplified form of a Chinese text (OpenCC t2s); the text itself when OpenCC cannot be used.
std::string toSimplified(std::string_view text);

// Latin text folded for matching: accents removed, ASCII lower case (GLib's transliteration).
std::string foldLatin(std::string_view text);

}  // namespace places
