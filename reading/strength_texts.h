/*
 * Holds the fixed Chinese wording that strength_text.cpp joins into the verdict sentence and the
 * god lines: month clauses, system texts, verdict words, rule sentences and tails, and line heads.
 * Verdict words end in a comma, so a month clause or rule tail can follow directly.
 */
#pragma once
// The fixed wording of the strength judgement. Internal to the reading rules.
#include <string_view>

namespace tess::strength_texts {

// Month strength, month branch not void.
inline constexpr std::string_view kMonthStrongNotInjured = "日干旺于月令，且月令不为二次受伤。";
inline constexpr std::string_view kMonthStrongBothInjured =
    "日干旺于月令，且月令、日支均为二次受伤，以日支二次受伤论。";
inline constexpr std::string_view kMonthWeakNotInjured = "日干弱于月令,且月令不为二次受伤。";
inline constexpr std::string_view kMonthWeakBothInjured =
    "日干弱于月令,且月令、日支均为二次受伤，以日支二次受伤论。";
// Month strength, month branch void: the year branch stands in.
inline constexpr std::string_view kVoidMonthStrong = "月令空亡，以年支论，日干旺于年支。";
inline constexpr std::string_view kVoidMonthWeak = "月令空亡，以年支论，日干弱于年支。";

// Tomb overrides ("戊己士" is the established wording and stays).
inline constexpr std::string_view kYangStemInTombMonth =
    "阳日干生在墓库月不旺，月令对阳日干的力量等于没有。月令墓库相对于坐上阳干来说却仍然为帮扶。"
    "（丙戌、戊戌、庚丑、壬辰）";
// Chosen when the day stem is 戊 or 己 in a 辰 or 丑 month. The check runs after every other month
// check, so this clause replaces any earlier one.
inline constexpr std::string_view kEarthStemInEarthTombMonth =
    "戊辰、己丑两柱，辰丑土可以帮扶其坐上戊己士，但力量很小，不在一柱不帮。";

// Systems.
inline constexpr std::string_view kFormsSystem = "成体系。";
inline constexpr std::string_view kR2 = "日支不为二次受伤,日支克制日干成体系。";
inline constexpr std::string_view kR4Lead = "月令不二次受伤,月令生扶月干";  // sic: no 为
// This wording belongs to restraining system 5, which needs slots 8 and 7 restraining and slot 9
// supporting.
inline constexpr std::string_view kR5 =
    "年干生扶月干,月干克制日干,时干也克制日干,天干财官伤一气克制日干成体系。";
inline constexpr std::string_view kP2 = "日支不为二次受伤,日支生扶日干成体系。";
inline constexpr std::string_view kP4Lead = "月令不为二次受伤,月令生扶月干";
inline constexpr std::string_view kP5 =
    "年干生扶月干,月干生扶日干,时干也生扶日干,天干印比一气生扶日干成体系。";
// Wording for supporting system 6, the tomb root; its leading space sets it off from the system
// text before it.
inline constexpr std::string_view kP6 =
    " 阳干见年、日、时支墓库为同根。此根能够帮扶此阳干。（丙戌、戊戌、庚丑、壬辰）"
    "甲墓未土无论在何干都为克制甲木的力量,不扶甲木。";

// Verdict words, with which the verdict sentences begin.
inline constexpr std::string_view kStrong = "身旺,";
// Each verdict word is followed by a month clause, a rule tail, or both.
inline constexpr std::string_view kWeak = "身弱,";
inline constexpr std::string_view kFollowStrong = "从强,";
inline constexpr std::string_view kFollowWeak = "从弱,";

// Verdicts, month branch not void.
inline constexpr std::string_view kRuleBTail = "克制日干的力量不成体系。";
// C through H and P are complete sentences used alone, with the verdict word already at their
// head.
inline constexpr std::string_view kRuleC =
    "身弱,日干弱于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论。";
inline constexpr std::string_view kRuleD =
    "从弱,日干弱于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论，而且天干没有生扶日干的成体系力量。";
inline constexpr std::string_view kRuleE =
    "身旺,日干弱于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论,但绝不从强。";
inline constexpr std::string_view kRuleF =
    "身弱,日干弱于月令,月令二次受伤,伤月令的两个字一个帮日干一个克制日干,但生扶日干的力量成体系,日干仍以弱论。";
inline constexpr std::string_view kRuleG =
    "从弱,日干弱于月令,月令二次受伤,伤月令的两个字一个帮日干一个克制日干,但没有生扶日干的成体系力量，日干从弱。";
inline constexpr std::string_view kRuleH = "身旺,日干为丙丁,时支为辰丑,日干永远不从强。";
inline constexpr std::string_view kRuleJTail = "生扶日干的力量不成体系。";
inline constexpr std::string_view kRuleKTail =
    "日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论。";
inline constexpr std::string_view kRuleLTail =
    "日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论，而且天干没有成体系的克制日干的力量。";
inline constexpr std::string_view kRuleMTail =
    "日干旺于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论,绝不从弱。";
inline constexpr std::string_view kRuleNTail =
    "日干旺于月令,月令二次受伤,伤月令的两个字一个生扶日干,一个克制日干,坐下生扶日干时以旺论。";
inline constexpr std::string_view kRuleOTail =
    "日干旺于月令,月令二次受伤,伤月令的两个字一个生扶日干,一个克制日干,坐下克制日干时以弱论。";
// Chosen only over a follow-weak verdict, which it turns to weak when a 丙, 戊 or 壬 day stem meets
// its tomb in the hour branch.
inline constexpr std::string_view kRuleP =
    "身弱,时支为阳日干的库根（庚甲除外）日干不从弱。（丙戌、戊戌、壬辰）";

// Verdicts, month branch void.
inline constexpr std::string_view kRuleV1Tail = "月令空亡以年支论日干旺衰,日干旺于年支。";
inline constexpr std::string_view kRuleV2Tail =
    "月令空亡以年支论日干旺衰,日干旺于年支,克制日干的力量不成体系。";
inline constexpr std::string_view kRuleV3Tail = "月令空亡以年支论日干旺衰,日干弱于年支。";
inline constexpr std::string_view kRuleV4Tail =
    "月令空亡以年支论日干旺衰,日干弱于年支,且生扶日干的力量不成体系。";

// Useful and harmful gods.
inline constexpr std::string_view kUsefulLine = "\r\n    用神为:";
// Each line head starts with CRLF and four spaces, so each god list begins on its own indented
// line.
inline constexpr std::string_view kHarmfulLine = "\r\n    忌神为:";
// Inserted right after a month or hour stem name when that stem's reversal code matches the line
// being written.
inline constexpr std::string_view kReversed = "(反断)";

}  // namespace tess::strength_texts
