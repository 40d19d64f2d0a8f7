// The errors of the engine. Front ends match on the texts, so they stay as they are, slips and all.
#pragma once

#include "engine/error/error_kind.h"

// clang-format off
namespace morv::error {

// Source text.
inline constexpr with_text several_values{1000, "ステートメント不正 '%s'"};
// A plain entry takes no arguments, and its constructor stops the build if the text holds a '%'.
// The entry doesn't say whether the line reads PARSE ERROR or EVAL ERROR: the raising call picks
// that.
inline constexpr plain identifier_too_long{1005, "関数・変数名の長さ不正"};
inline constexpr plain unclosed_string{1010, "JSON文字列不正"};
inline constexpr with_text bad_token{1015, "ステートメント不正(%s)"};
inline constexpr with_text constructor_argument_count{1020, "引数の個数不正 '%s'"};
inline constexpr with_text bad_var{1025, "フォーマット不正 '%s'"};
// Filled strictly from left to right: raised with "x y" and "let x y", the message ends in 'x y'
// in 'let x y'.
inline constexpr error_kind<text, text> bad_let{1030, "フォーマット不正 '%s' in '%s'"};
// The enclosing text comes first and the repeated name second. Both are text, so a swapped pair
// still compiles and only the message shows it.
inline constexpr error_kind<text, text> repeated_let{1035, "'%s'内で変数名の重複 '%s'"};
inline constexpr with_text reserved_function_name{1040, "関数名不正 '%s'"};
inline constexpr with_text bad_function{1050, "フォーマット不正 '%s'"};
inline constexpr plain semicolon_in_element{1055, "JSON文字列不正 ';'"};
inline constexpr with_text element_too_long{1060, "JSON文字列の演算子不正 '%s'"};
inline constexpr with_text bad_element{1065, "JSON文字列フォーマット不正 '%s'"};
inline constexpr with_text bad_array_literal{1070, "JSON文字列フォーマット不正 '%s'"};
inline constexpr with_text bad_if{1075, "ステートメント不正 '%s"};
inline constexpr with_text bad_while{1080, "ステートメント不正 'while %s"};
inline constexpr error_kind<text, text> bad_do{1085, "ステートメント不正 'do %s %s"};
inline constexpr with_text bad_for{1090, "ステートメント不正 'for %s'"};
// The first two texts follow "try" directly, so any space before or between them has to come with
// the arguments; only the third has one in the format.
inline constexpr error_kind<text, text, text> bad_try{1095, "ステートメント不正 in 'try%s%s %s'"};
inline constexpr with_text bad_throw{1100, "ステートメント不正 '%s'"};
inline constexpr with_text bad_break{1105, "ステートメント不正 '%s'"};
inline constexpr with_text bad_continue{1110, "ステートメント不正 '%s'"};
inline constexpr with_text bad_return{1115, "ステートメント不正 '%s'"};
inline constexpr with_text expression_too_long{1120, "ステートメントの演算子不正 '%s'"};
inline constexpr with_text too_many_values{1123, "引数の数不正 '%s'"};
inline constexpr with_text bad_expression{1125, "フォーマット不正 '%s'"};
// The first text is the bracket found missing; the other two are joined without a space. Raised
// with ")", "f" and "(1", the message ends in (')'なし) f(1.
inline constexpr error_kind<text, text, text> unclosed_bracket{1130, "ステートメント不正 ('%s'なし) %s%s"};
inline constexpr error_kind<text, text, text> rest_in_brackets{1135, "ステートメント不正 ('%s') in %s%s"};
inline constexpr with_text bad_member{1140, "文字列のフォーマット不正 '%s'"};
inline constexpr with_text unclosed_object_literal{1142, "JSON文字列のフォーマット不正 '%s'"};
inline constexpr with_text unclosed_block{1145, "ステートメント不正 '{ %s'"};
inline constexpr with_text too_many_cases{1150, "switch文のcaseが多すぎます 'switch %s'"};
inline constexpr with_text empty_switch{1155, "ステートメント不正 'switch %s'"};
inline constexpr with_text bad_switch{1160, "ステートメント不正 'switch %s'"};
inline constexpr with_text builtin_argument_count{1210, "ステートメント不正(引数の数) '%s'"};
inline constexpr with_text reserved_word{1211, "ステートメント不正 '%s'"};
inline constexpr with_text builtin_without_arguments{1215, "ステートメント不正 '%s'"};
inline constexpr with_text builtin_needs_one_argument{1220, "引数の個数不正 '%s'"};
inline constexpr with_text bad_parse_int{1225, "ステートメント不正 '%s'"};
inline constexpr with_text bad_send_to_front{1230, "ステートメント不正 '%s'"};
inline constexpr with_text bad_alert_to_front{1235, "ステートメント不正 '%s'"};
inline constexpr plain unclosed_comment{1580, "コメント不正"};

// The TOP call.
inline constexpr with_text bad_top_operator{1720, "TOP関数のステートメントの演算子不正 '%s'"};
inline constexpr plain bad_top_statement{1725, "TOP関数のステートメント不正"};
inline constexpr with_text bad_top_format{1730, "TOP関数のフォーマット不正 '%s'"};

// Storage, numbers and texts.
inline constexpr plain out_of_memory{1400, "メモリ領域を取得できません"};
inline constexpr with_text bad_number_text{1405, "数字のフォーマット不正 '%s'"};
inline constexpr plain bad_integer_argument{1410, "Integerの引数不正"};
inline constexpr plain bad_float_argument{1415, "Floatの引数不正"};
inline constexpr plain not_copyable{1420, "newの引数不正"};
inline constexpr plain large_area_full{1430, "buffer Overflow(area 15)"};
// Code 1435 is shared by four entries, this one and the three after it, so a match on the number
// alone can't tell which area ran full; the text can.
inline constexpr plain record_area_full{1435, "Buffer Overflow(Area DW)"};
inline constexpr plain load_area_full{1435, "Buffer Overflow(Area Free)"};
inline constexpr error_kind<int> slot_area_full{1435, "buffer Overflow(area %d)"};
inline constexpr plain hash_full{1435, "Buffer Overflow(Hash)"};
inline constexpr plain bad_percent_escape{1510, "デコード文字不正"};
inline constexpr plain outside_basic_plane{1595, "MultiToWide 文字の変換エラー(サロゲート文字)"};
inline constexpr plain no_nested_text_form{2520, "データの型不正"};
inline constexpr plain no_text_form{2522, "データの型不正"};

// Expressions, elements and members.
inline constexpr plain operation_not_allowed{1860, "デバッグでのEVALエラー"};
inline constexpr plain template_part_too_long{2005, "バッファーのオーバーフロー ${...}"};
inline constexpr plain unclosed_template_part{2010, "フォーマット不正 ${ ... }"};
inline constexpr with_text not_an_expression{2015, "評価式不正 '%s'"};
// The key is checked before the object: an Array indexed with "x" ends here, but a key that is
// neither an Integer, a String nor an atom raises bad_index whatever the object is.
inline constexpr plain name_key_on_non_table{2023, "オペランド不正[index]"};
// Raised before the kind of object is looked at, so an index of -1 ends here for a String, an
// Array or a Hash alike.
inline constexpr plain negative_index{2025, "インデックス不正"};
// A Hash ends here too when its key is an Integer: numbered lookup takes an Array or a keyed
// array, and a String only for reading a character.
inline constexpr plain index_on_non_sequence{2030, "オペランド不正[index]"};
// Covers a read past the end where a missing element must raise, a key of an unusable type, a
// place numbered above limit::highest_index, and an element store that no longer falls at the end
// of its Array.
inline constexpr plain bad_index{2032, "インデックス不正"};
inline constexpr plain no_such_member{2035, "ステートメント不正(key/method)"};

// Declarations and loops.
inline constexpr plain bad_variable_name{2040, "変数名不正"};
inline constexpr plain let_outside_block{2045, "ステートメント不正(let/const)"};
inline constexpr plain let_of_constant{2047, "変数名不正(let/const)"};
inline constexpr plain let_of_constant_with_value{2048, "変数名不正(let/const)"};
inline constexpr plain for_of_without_variable{2050, "ステートメント不正(for ... of)"};
inline constexpr plain for_of_non_sequence{2055, "ステートメント不正(for .. of)"};
inline constexpr plain for_in_without_variable{2056, "ステートメント不正(for ... in)"};
inline constexpr plain for_in_non_container{2057, "ステートメント不正(for .. in)"};

// Calls.
inline constexpr plain no_such_console_method{2140, "メソッド名不正"};
inline constexpr plain no_such_scalar_method{2145, "メソッド名不正"};
inline constexpr plain not_a_function{2150, "関数不正"};
// The text goes first and the number second, as in the format. The types differ, so a swapped pair
// doesn't compile.
inline constexpr error_kind<text, int> name_is_not_a_function{2155, "関数不正(%s), %d"};

// Operators.
inline constexpr plain post_increment_const{2200, "オペレーション不正(++)"};
inline constexpr plain post_increment_target{2205, "オペレーション不正(++)"};
// The eight increment and decrement entries share two texts, one for ++ and one for --. Which of
// the four cases of an operator it was shows only in the number.
inline constexpr plain pre_increment_const{2210, "オペレーション不正(++)"};
inline constexpr plain pre_increment_target{2215, "オペレーション不正(++)"};
inline constexpr plain post_decrement_const{2220, "オペレーション不正(--)"};
inline constexpr plain post_decrement_target{2225, "オペレーション不正(--)"};
inline constexpr plain pre_decrement_const{2230, "オペレーション不正(--)"};
inline constexpr plain pre_decrement_target{2235, "オペレーション不正(--)"};
inline constexpr plain add_operand{2240, "データの型不正(+)"};
inline constexpr plain add_assign_const{2245, "オペレーション不正(+=)"};
inline constexpr plain add_assign_target{2250, "オペレーション不正(+=)"};
inline constexpr plain add_assign_operand{2255, "オペレーション(+=)のデータ型不正"};
inline constexpr plain bitwise_first_operand{2257, "オペランド不正(非整数)"};
inline constexpr plain bitwise_later_operand{2260, "オペランド不正(非整数)"};
inline constexpr plain shift_operand{2265, "オペランド不正(非整数)"};
inline constexpr plain shift_count{2270, "オペランド不正(非整数)"};
inline constexpr plain negative_shift_count{2275, "シフト数不正"};
inline constexpr plain bit_not_operand{2280, "オペランド不正(非整数)"};
inline constexpr plain bitwise_assign_operand{2285, "オペランド不正(非整数)"};
inline constexpr plain bitwise_assign_const{2290, "オペレーション不正"};
inline constexpr plain bitwise_assign_old_value{2295, "オペランド不正(非整数)"};
inline constexpr plain bitwise_assign_target{2300, "オペレーション不正"};
inline constexpr plain text_is_not_a_number{2305, "オペランド不正(非数値)"};
inline constexpr plain value_is_not_a_number{2310, "オペランド不正(非数値)"};
inline constexpr plain arithmetic_assign_const{2315, "オペレーション不正"};
inline constexpr plain arithmetic_assign_target{2317, "オペレーション不正"};
// Raised by store_target for a const variable, and by store_ref when the value for a last index is
// not an Integer.
inline constexpr plain assign_refused{2320, "オペレーション不正"};
// The ０ is the full-width digit, not ASCII 0, so a front end has to match those bytes.
inline constexpr plain division_by_zero{2330, "オペレーション不正(０割)"};

// Global functions and constructors.
inline constexpr plain bad_number_argument{2335, "Numberの引数不正"};
inline constexpr plain decode_non_string{2340, "引数不正(非文字列)"};
inline constexpr plain encode_non_string{2345, "引数不正(非文字列)"};
inline constexpr plain eval_non_string{2350, "引数不正(非文字列)"};
// The 255 is written into the text and follows no constant, so it has to be changed by hand along
// with the limit it states.
inline constexpr plain eval_text_too_long{2357, "評価する文字列が長すぎます。(255バイト以下)"};
inline constexpr plain bad_exception_argument{2360, "例外ステートメント不正"};
inline constexpr plain new_of_non_name{2365, "newステートメント不正"};
inline constexpr plain new_of_non_function{2370, "newステートメント不正"};
inline constexpr plain integer_argument_count{2375, "引数の個数不正"};
inline constexpr plain float_argument_count{2380, "引数の個数不正"};

}  // namespace morv::error
// clang-format on
