/*
 * Holds the one table of stars, each row giving the star's lookup source, where it is searched,
 * its rule text and its meaning, and serves rows by enum value or by exact name. Lookups index
 * kStars directly with the Star value, which is sound only because the static_assert at the end
 * proves every row sits at its enumerator's index. Adding a star therefore means adding the
 * enumerator, raising kStarCount and inserting the row at the same place. The rules are stored as
 * text for display; nothing in this file applies them to a chart.
 */
#include "details/stars.h"

#include <cstddef>

namespace tess {
namespace {

// Indexed by StarSource, so the seven names must stay in the enum's order, YearStem through
// HourPillar.
constexpr std::array<std::string_view, 7> kSourceNames{"年干", "日干", "月支", "年支", "日支", "日柱", "时柱"};

// Phrases shared by many rows; rows whose lookup or search place is used once write it inline.
constexpr std::string_view kStemKeys = "以年干、日干查";
constexpr std::string_view kDayStemKey = "以日干查";
constexpr std::string_view kMonthKey = "以月支查";
constexpr std::string_view kBranchKeys = "以年支、日支查";
constexpr std::string_view kYearBranchKey = "以年支查";
constexpr std::string_view kDayPillarKey = "以日柱查";
constexpr std::string_view kFourBranches = "四柱地支";
constexpr std::string_view kOtherBranches = "其余三柱地支(不查本柱)";
constexpr std::string_view kDayPillar = "日柱";

// ---- The star table: one convention per star. Rules are the table's own; a verse is given
// ---- where the common verse says exactly what the table does.
constexpr std::array<StarInfo, kStarCount> kStars{{
    {Star::TianYi, "天乙贵人", kStemKeys, kFourBranches,
     "甲戊庚牛羊,乙己鼠猴乡,丙丁猪鸡位,壬癸兔蛇藏,六辛逢马虎,此是贵人方。(甲戊庚见丑未,乙己见子申,丙丁见亥酉,壬癸见卯巳,辛见寅午)",
     "命中第一吉神,主逢凶化吉,得人扶助。"},
    {Star::TaiJi, "太极贵人", kStemKeys, kFourBranches,
     "甲乙生人子午中,丙丁鸡兔定亨通,戊己两干临四季,庚辛寅亥禄丰隆,壬癸巳申偏喜美。",
     "主聪明好学,喜神秘玄学,得福寿。"},
    {Star::WenChang, "文昌贵人", kStemKeys, kFourBranches,
     "甲乙巳午报君知,丙戊申宫丁己鸡,庚猪辛鼠壬逢虎,癸人见卯入云梯。",
     "主聪明文雅,利读书考试。"},
    {Star::GuoYin, "国印贵人", kStemKeys, kFourBranches,
     "甲见戌,乙见亥,丙见丑,丁见寅,戊见丑,己见寅,庚见辰,辛见巳,壬见未,癸见申。",
     "主掌印信权柄,为人诚实守信。"},
    {Star::Lu, "禄神", kDayStemKey, kFourBranches,
     "甲禄在寅,乙禄在卯,丙戊禄在巳,丁己禄在午,庚禄在申,辛禄在酉,壬禄在亥,癸禄在子。",
     "日干临官之地,主衣禄、身强。"},
    {Star::YangRen, "羊刃", kDayStemKey, kFourBranches,
     "禄前一位为刃:甲刃在卯,乙刃在辰,丙戊刃在午,丁己刃在未,庚刃在酉,辛刃在戌,壬刃在子,癸刃在丑。",
     "刚烈之星,身弱喜之以助身,身强逢之主冲动、损伤。"},
    {Star::FeiRen, "飞刃", kDayStemKey, kFourBranches,
     "冲羊刃之支为飞刃(甲见酉,乙见戌,丙戊见子,丁己见丑,庚见卯,辛见辰,壬见午,癸见未)。",
     "主意外伤灾,与羊刃同参。"},
    {Star::JinYu, "金舆", kDayStemKey, kFourBranches,
     "甲龙乙蛇丙戊羊,丁己猴歌庚犬方,辛猪壬牛癸逢虎,凡人遇此福气昌。",
     "禄前二位,主富贵,得车马之荫,男得贤妻。"},
    {Star::HongYan, "红艳煞", kDayStemKey, kFourBranches,
     "甲乙见午,丙见寅,丁见未,戊己见辰,庚见戌,辛见酉,壬见子,癸见申。",
     "主风流多情,人缘好。"},
    {Star::TianDe, "天德贵人", kMonthKey, "四柱天干或地支",
     "正丁二申宫,三壬四辛同,五亥六甲上,七癸八寅逢,九丙十归乙,子巳丑庚中。(寅月起正月)",
     "主逢凶化吉,一生少病少灾。"},
    {Star::TianDeHe, "天德合", kMonthKey, "四柱天干或地支",
     "天德之合:寅月壬,卯月巳,辰月丁,巳月丙,午月寅,未月己,申月戊,酉月亥,戌月辛,亥月庚,子月申,丑月乙。",
     "与天德同类而力稍逊,主化险为夷。"},
    {Star::YueDe, "月德贵人", kMonthKey, "四柱天干",
     "寅午戌月在丙,申子辰月在壬,亥卯未月在甲,巳酉丑月在庚。",
     "主平安福厚,逢凶化吉。"},
    {Star::YueDeHe, "月德合", kMonthKey, "四柱天干",
     "月德之合:寅午戌月辛,申子辰月丁,亥卯未月己,巳酉丑月乙。",
     "与月德同类而力稍逊。"},
    {Star::TianYiDoctor, "天医", kMonthKey, kFourBranches,
     "月支的前一位:寅月见丑,卯月见寅,依次类推。",
     "主健康,利医药、养生之业。"},
    {Star::YiMa, "驿马", kBranchKeys, kOtherBranches,
     "申子辰马在寅,寅午戌马在申,巳酉丑马在亥,亥卯未马在巳。",
     "主奔波、迁动、出行。"},
    {Star::TaoHua, "桃花", kBranchKeys, kOtherBranches,
     "申子辰在酉,寅午戌在卯,巳酉丑在午,亥卯未在子。",
     "又名咸池,主人缘、异性缘。"},
    {Star::HuaGai, "华盖", kBranchKeys, kOtherBranches,
     "申子辰见辰,寅午戌见戌,巳酉丑见丑,亥卯未见未。",
     "主聪慧孤高,喜艺术、宗教、玄学。"},
    {Star::JiangXing, "将星", kBranchKeys, kOtherBranches,
     "申子辰见子,寅午戌见午,巳酉丑见酉,亥卯未见卯。",
     "主权柄、领导之才。"},
    {Star::JieSha, "劫煞", kBranchKeys, kOtherBranches,
     "申子辰见巳,寅午戌见亥,巳酉丑见寅,亥卯未见申。",
     "主劫夺、意外之灾,得吉神则主机变。"},
    {Star::WangShen, "亡神", kBranchKeys, kOtherBranches,
     "申子辰见亥,寅午戌见巳,巳酉丑见申,亥卯未见寅。",
     "主心计深、是非,得吉神则主谋略。"},
    {Star::ZaiSha, "灾煞", kYearBranchKey, kOtherBranches,
     "申子辰见午,寅午戌见子,巳酉丑见卯,亥卯未见酉。",
     "又名白虎,主血光、横灾。"},
    {Star::GuChen, "孤辰", kYearBranchKey, kOtherBranches,
     "亥子丑人见寅,寅卯辰人见巳,巳午未人见申,申酉戌人见亥。",
     "主孤独,男忌孤辰。"},
    {Star::GuaSu, "寡宿", kYearBranchKey, kOtherBranches,
     "亥子丑人见戌,寅卯辰人见丑,巳午未人见辰,申酉戌人见未。",
     "主孤寡,女忌寡宿。"},
    {Star::HongLuan, "红鸾", kYearBranchKey, kOtherBranches,
     "子年见卯,年支每进一位红鸾退一位:丑年寅,寅年丑,卯年子,辰年亥……",
     "主婚姻喜庆。"},
    {Star::TianXi, "天喜", kYearBranchKey, kOtherBranches,
     "红鸾的对冲之支:子年见酉,丑年见申,寅年见未……",
     "主喜庆、添丁。"},
    {Star::SangMen, "丧门", kYearBranchKey, kOtherBranches,
     "年支之后第二位:子年见寅,丑年见卯……",
     "主孝服、悲伤之事。"},
    {Star::DiaoKe, "吊客", kYearBranchKey, kOtherBranches,
     "年支之前第二位:子年见戌,丑年见亥……",
     "主孝服、吊问之事。"},
    {Star::YuanChen, "元辰", kYearBranchKey, kOtherBranches,
     "阳男阴女,年支冲位之后一位;阴男阳女,年支冲位之前一位。(如甲子年男见未,女见巳)",
     "又名大耗,主耗散、不顺。"},
    {Star::KuiGang, "魁罡", kDayPillarKey, kDayPillar,
     "庚辰、庚戌、壬辰、戊戌日。",
     "主聪明果断,性刚,掌权。"},
    {Star::YinChaYangCuo, "阴差阳错", kDayPillarKey, kDayPillar,
     "丙子、丁丑、戊寅、辛卯、壬辰、癸巳、丙午、丁未、戊申、辛酉、壬戌、癸亥日。",
     "主婚姻不顺,与亲家不睦。"},
    {Star::ShiEDaBai, "十恶大败", kDayPillarKey, kDayPillar,
     "甲辰、乙巳、丙申、丁亥、戊戌、己丑、庚辰、辛巳、壬申、癸亥日。",
     "日干之禄落空亡,主不善理财。"},
    {Star::GuLuan, "孤鸾煞", kDayPillarKey, kDayPillar,
     "甲寅、乙巳、丙午、丁巳、戊午、戊申、辛亥、壬子日。",
     "主婚姻孤独。"},
    {Star::BaZhuan, "八专", kDayPillarKey, kDayPillar,
     "甲寅、乙卯、丁未、戊戌、己未、庚申、辛酉、癸丑日。",
     "干支同气,主情欲重。"},
    {Star::JiuChou, "九丑", kDayPillarKey, kDayPillar,
     "戊子、戊午、壬子、壬午、乙卯、乙酉、己卯、己酉、辛卯、辛酉日。",
     "主容貌或名声之损。"},
    {Star::TianShe, "天赦", "以日柱与月支之季查", kDayPillar,
     "春戊寅,夏甲午,秋戊申,冬甲子。(寅卯辰月为春,巳午未月为夏,申酉戌月为秋,亥子丑月为冬)",
     "主逢凶化吉,赦过宥罪。"},
    {Star::JinShen, "金神", "以日柱、时柱查", "日柱、时柱",
     "乙丑、己巳、癸酉三柱,见于日柱或时柱。",
     "主刚猛,喜火制。"},
    {Star::KongWang, "空亡", "以日柱之旬查", "年柱、月柱、时柱之地支",
     "日柱所在之旬空二支:甲子旬空戌亥,甲戌旬空申酉,甲申旬空午未,甲午旬空辰巳,甲辰旬空寅卯,甲寅旬空子丑。",
     "所临之柱力量减弱,吉凶皆减。"},
}};
// ---- End of the star table.

}  // namespace

// A value outside the seven enumerators (for example one cast from a stray integer) yields an
// empty view instead of reading past the array.
std::string_view starSourceName(StarSource source) {
  const auto i = static_cast<std::size_t>(source);
  return i < kSourceNames.size() ? kSourceNames[i] : std::string_view{};
}

// The table is a namespace-scope constexpr array, so the returned reference stays valid for the
// whole program.
const std::array<StarInfo, kStarCount>& starTable() { return kStars; }

// Precondition: star is one of the 37 enumerators. Unlike starSourceName, there is no range check;
// the direct index is correct only because of the order assertion below.
const StarInfo& starInfo(Star star) { return kStars[static_cast<std::size_t>(star)]; }

std::string_view starName(Star star) { return starInfo(star).name; }

// Linear scan of the 37 rows comparing whole names, so "天乙" finds nothing while "天乙贵人" finds
// TianYi; the first match wins.
std::optional<Star> starNamed(std::string_view name) {
  for (const StarInfo& s : kStars)
    if (s.name == name) return s.star;
  return std::nullopt;
}

// For 天乙贵人 this gives "查法:以年干、日干查,查四柱地支", then "口诀/规则:" plus the verse, then "命中第一吉神…". It is
// three lines because no rule or meaning in the table contains a newline.
std::string starLookupText(const StarInfo& info) {
  std::string text = "查法:";
  text.append(info.lookup).append(",查").append(info.searchedIn);
  text.append("\n口诀/规则:").append(info.rule);
  text.append("\n").append(info.meaning);
  return text;
}

}  // namespace tess

namespace tess {
namespace {
// Evaluated at compile time: each row's star, cast to an index, must equal its position in the
// table.
constexpr bool tableInEnumOrder() {
  for (std::size_t i = 0; i < kStars.size(); ++i)
    if (static_cast<std::size_t>(kStars[i].star) != i) return false;
  return true;
}
// Reordering the enum or the table breaks the build here instead of making starInfo return the
// wrong row.
static_assert(tableInEnumOrder(), "the star table lists the stars in the order of Star");
}  // namespace
}  // namespace tess
