// The errors of patterns, RegExp values and the String methods that take patterns. Front ends
// match on the texts, so they stay as they are, slips and all.
#pragma once

#include "engine/error/error_kind.h"

// clang-format off
namespace morv::error {

// Pattern syntax. These are parse errors, also when a pattern is compiled while a script runs.
inline constexpr with_text empty_class{4600, "正規表現のフォーマット不正 (%s)"};
// For a quantifier with nothing before it in its alternative, as in `*a`. The text shown is the
// quantifier, not the pattern.
inline constexpr with_text quantifier_without_item{4605, "正規表現のフォーマット不正 (%s)"};
// For a second quantifier on a literal that has already taken one, as in `a*{2}`.
inline constexpr with_text quantifier_after_literal{4610, "正規表現のフォーマット不正 (%s)"};
// One error for several limits: nodes, pool units, groups, nesting depth and the number of
// alternatives.
inline constexpr plain pattern_too_large{4615, "正規表現のフォーマット不正 (パターンが大きすぎます)"};
// From here on, the compiler fills a quoted %s in these pattern messages with the start of the
// whole pattern, even when the fault lies inside a group.
inline constexpr with_text braces_not_allowed{4620, "'%s'のフォーマット不正 ({ })"};
inline constexpr plain bad_group_name{4625, "RegExp グループ不正"};
// Has the same text as the error before it, so the number alone tells a name that is too long from
// one with a wrong character.
inline constexpr plain group_name_too_long{4630, "RegExp グループ不正"};
inline constexpr with_text unclosed_group_name{4635, "'%s'のフォーマット不正 (、)"};
// Covers a group without its closing parenthesis, an empty body, and an unknown form after `(?`.
inline constexpr with_text bad_group{4640, "'%s'のフォーマット不正 (、)"};
// Also raised when a quantifier follows the lookahead, as in `a(?=b)*`, or when the item before it
// cannot carry one.
inline constexpr with_text bad_lookahead{4645, "'%s'のフォーマット不正 (?=...)、(?!...)"};
// Also raised when nothing follows the lookbehind in its alternative, or when a group does.
inline constexpr with_text bad_lookbehind{4650, "'%s'のフォーマット不正 (?<=...)。(?<!...)"};
inline constexpr with_text star_then_quantifier{4655, "'%s'のフォーマット不正 (*)"};
inline constexpr with_text star_not_allowed{4660, "'%s'のフォーマット不正 (*)"};
inline constexpr with_text plus_then_quantifier{4665, "'%s'のフーマット不正 (*+)"};
inline constexpr with_text plus_not_allowed{4670, "'%s'のォーマット不正 (+)"};
inline constexpr with_text question_then_quantifier{4675, "'%s'のォーマット不正 (*)"};
inline constexpr with_text question_not_allowed{4680, "'%s'のォーマット不正 (?)"};
inline constexpr with_text caret_not_first{4685, "'%s'のフォーマット不正 (^)"};
inline constexpr with_text dollar_not_last{4687, "'%s'のォーマット不正 ($)"};
inline constexpr plain bad_control_escape{4690, "正規表現の文字不正"};
inline constexpr plain bad_hex_escape{4695, "正規表現の文字不正"};
inline constexpr plain bad_unicode_escape{4700, "正規表現の文字不正"};
// Raised when no group of that number was finished earlier in the same alternative. `\0` does not
// come here, since it is read as a NUL unit.
inline constexpr plain bad_backreference{4705, "正規表現のフォーマット不正 (\\0 ... \\9)"};
inline constexpr plain pattern_ends_in_escape{4710, "正規表現のフォーマット不正"};
inline constexpr plain unknown_escape{4715, "正規表現のフォーマット不正"};
// The end must lie above the start, so both `[c-a]` and `[a-a]` raise this.
inline constexpr plain bad_range{4720, "正規表現のフォーマット不正 ([ - ])"};
// The errors for escapes inside a class mirror those for escapes outside one, with numbers of
// their own.
inline constexpr plain bad_class_control_escape{4725, "正規表現の文字不正"};
inline constexpr plain bad_class_hex_escape{4730, "正規表現の文字不正"};
inline constexpr plain bad_class_unicode_escape{4735, "正規表現の文字不正"};
inline constexpr plain class_ends_in_escape{4740, "正規表現のエスケープ不正"};
inline constexpr plain unknown_class_escape{4745, "正規表現のエスケープ不正"};
inline constexpr plain bad_repeat_count{4750, "正規表現のフォーマット不正 ({ })"};
// Raised at the comma, when the count before it is absent, zero or above 65535, as in `a{0,3}`.
inline constexpr plain bad_repeat_minimum{4755, "正規表現のフォーマット不正 ({ })"};
inline constexpr plain bad_repeat_digit{4760, "正規表現の数字フォーマット不正 { }"};
// For a maximum below the minimum, as in `a{3,2}`, or above 65535.
inline constexpr plain bad_repeat_maximum{4765, "正規表現のフォーマット不正"};
inline constexpr plain bad_repeat_maximum_digit{4770, "正規表現の数字フォーマット不正 { }"};
inline constexpr plain unclosed_class{4775, "正規表現のフォーマット不正 ([ ])"};
inline constexpr plain unclosed_braces{4780, "正規表現のフォーマット不正 ({ })"};
// For an alternative that yields no node, such as the middle one of `a||b`; the next error is for
// a pattern without a single unit.
inline constexpr plain empty_alternative{4785, "正規表現のフォーマット不正 (パターンなし)"};
inline constexpr plain empty_pattern{4790, "正規表現のフォーマット不正 (パターンなし)"};
inline constexpr with_text bad_flags{4795, "正規表現のオプション不正(%s)"};
// Raised when a pattern's text converts to no units, before the compiler proper sees it.
inline constexpr plain empty_subject{4800, "文字のEncode変換不正"};
inline constexpr plain unclosed_literal{4805, "正規表現のフォーマット不正 (/)"};

// RegExp values and their members.
inline constexpr plain bad_pattern_node{5030, "正規表現のコマンド不正"};
inline constexpr plain bad_match_text{5040, "正規表現のエンコード不正"};
inline constexpr plain exec_of_non_string{5042, "引数不正(非文字列)"};
inline constexpr plain test_of_non_string{5045, "引数不正(非文字列)"};
inline constexpr plain bad_quantifier_code{5050, "正規表現の{min,max}不正"};
inline constexpr plain bad_literal_text{5055, "正規表現のエンコード不正"};
inline constexpr plain bad_class_text{5060, "正規表現のエンコード不正"};
inline constexpr plain bad_rendered_node{5065, "正規表現のコマンド不正"};
inline constexpr plain unknown_regexp_method{5070, "正規表現のメソッド名不正"};
inline constexpr plain regexp_argument_count{5075, "引数の個数不正"};
inline constexpr plain unknown_regexp_property{5080, "正規表現プロパティ不正"};
inline constexpr plain pattern_not_a_string{5085, "正規表現のパターン不正(非文字列)"};
inline constexpr plain flags_not_a_string{5090, "正規表現のオプション不正(非文字列)"};

// The String methods that take patterns.
inline constexpr plain too_many_references{2716, "正規表現 置換個数不正"};
inline constexpr plain bad_group_reference{2717, "正規表現 $n 不正"};
inline constexpr plain reference_name_too_long{2718, "RegExp グループ不正"};
inline constexpr plain replace_with_non_string{2720, "引数不正(非文字列)"};
inline constexpr plain replace_non_pattern{2725, "引数不正(非文字列)"};
inline constexpr plain replace_all_with_non_string{2730, "引数不正(非文字列)"};
inline constexpr plain replace_all_without_global{2732, "引数不正(正規表現のgオプション)"};
inline constexpr plain replace_all_non_pattern{2735, "引数不正(非文字列)"};
inline constexpr plain split_limit_not_integer{2740, "引数不正(非整数)"};
inline constexpr plain match_all_without_global{2745, "正規表現のオプション不正"};
inline constexpr plain bad_match_all_text{2750, "REGEXPのマルチバイト不正"};

}  // namespace morv::error
// clang-format on
