// The errors of the built-in objects. Front ends match on the texts, so they stay as they are.
#pragma once

#include "engine/error/error_kind.h"

// clang-format off
namespace morv::error {

// Calling the static objects.
inline constexpr plain no_such_date_static{2085, "DATEのメソッド名不正"};
// Many codes share this text, so there only the number tells the cases apart. The minimum of one
// argument for parse lets js_date_parse read arguments[0] without checking the size.
inline constexpr plain date_static_too_few{2090, "引数の個数不正"};
// The limit of seven for Date.UTC matters to js_date_fields, which stores by position into an
// array of seven and checks no count itself.
inline constexpr plain date_static_too_many{2093, "引数の個数不正"};
inline constexpr plain no_such_string_static{2095, "STRINGのメソッド名不正"};
inline constexpr plain string_static_too_few{2097, "引数の個数不正"};
inline constexpr plain string_static_too_many{2098, "引数の個数不正"};
inline constexpr plain no_such_object_method{2100, "OBJECTのメソッド名不正"};
inline constexpr plain object_too_few{2105, "引数の個数不正"};
inline constexpr plain object_too_many{2110, "引数の個数不正"};
inline constexpr plain no_such_math_method{2115, "Mathのメソッド名不正"};
inline constexpr plain math_argument_count{2120, "引数の個数不正"};
inline constexpr plain no_such_number_method{2125, "NUMBERのメソッド名不正"};
inline constexpr plain number_too_few{2130, "引数の個数不正"};
inline constexpr plain number_too_many{2135, "引数の個数不正"};

// String statics and Object.keys.
inline constexpr plain char_code_not_integer{2400, "String.fromCharCodeの引数不正(非整数)"};
inline constexpr plain char_code_out_of_range{2405, "String.fromCharCodeの引数不正(UTF16の範囲外)"};
// Same text as 2400, so only the number tells the two apart.
inline constexpr plain code_point_not_integer{2410, "String.fromCharCodeの引数不正(非整数)"};
inline constexpr plain code_point_out_of_range{2415, "String.fromCharCodeの引数不正(ユニコードの範囲外)"};
inline constexpr plain keys_of_non_container{2420, "Object.keysの引数不正"};

// Hash.
inline constexpr plain no_such_hash_method{2347, "HASHのメソッド名不正"};
inline constexpr plain bad_hash_key{2425, "HASHのキー不正"};
inline constexpr plain for_each_parameter_count{2430, "引数の個数不正"};
inline constexpr plain for_each_first_parameter{2435, "引数の個数不正"};
inline constexpr plain for_each_second_parameter{2440, "引数の個数不正"};
inline constexpr plain for_each_third_parameter{2445, "引数の個数不正"};
inline constexpr plain hash_too_few{2450, "引数の個数不正"};
inline constexpr plain hash_too_many{2455, "引数の個数不正"};

// Array and keyed array.
inline constexpr plain position_not_integer{2500, "引数が整数ではありません"};
inline constexpr plain bad_concat_argument{2505, "Array.concatの引数不正"};
inline constexpr plain bad_index_of_argument{2510, "Arrayの引数不正"};
inline constexpr plain bad_last_index_of_argument{2515, "Arrayの引数不正"};
inline constexpr plain join_separator_not_string{2525, "引数不正"};
inline constexpr plain delete_count_not_integer{2530, "引数不正(非整数)"};
inline constexpr plain splice_changes_nothing{2535, "引数不正(要素の削除・追加がない)"};
// Raised when the comparator call gives no result. An answer that is not a number does not raise
// it: compare_by_script takes it as 0, and the two elements keep their order.
inline constexpr plain bad_comparison_result{2540, "ソートでの比較結果不正"};
// Checked before the element list is made, so the Array is still untouched. An argument that is
// present but not a function raises it too; only an empty argument list selects the sort by text.
inline constexpr plain comparator_not_function{2545, "引数不正(非関数)"};
inline constexpr plain comparator_parameter_count{2550, "引数の個数不正"};
// 2552, 2565 and 2570 share one text.
inline constexpr plain no_such_keyed_array_method{2552, "Arrayのメソッド名不正"};
inline constexpr plain keyed_array_too_few{2555, "引数の個数不正"};
inline constexpr plain keyed_array_too_many{2560, "引数の個数不正"};
inline constexpr plain not_for_keyed_array{2565, "Arrayのメソッド名不正"};
inline constexpr plain no_such_array_method{2570, "Arrayのメソッド名不正"};
inline constexpr plain array_too_few{2575, "引数の個数不正"};
inline constexpr plain array_too_many{2580, "引数の個数不正"};

// String methods.
inline constexpr plain index_of_from_not_integer{2700, "引数不正(非整数)"};
inline constexpr plain last_index_of_from_not_integer{2705, "引数不正(非整数)"};
inline constexpr plain slice_end_not_integer{2710, "引数不正(非整数)"};
inline constexpr plain slice_start_not_integer{2715, "引数不正(非整数)"};
inline constexpr plain pad_end_length_not_integer{2760, "引数不正(非整数)"};
inline constexpr plain pad_end_filler_not_string{2765, "引数不正(非文字列)"};
inline constexpr plain pad_start_length_not_integer{2770, "引数不正(非整数)"};
inline constexpr plain pad_start_filler_not_string{2775, "引数不正(非文字列)"};
inline constexpr plain includes_position_not_number{2780, "引数不正(非数値)"};
inline constexpr plain includes_search_not_string{2785, "引数不正(非文字列)"};
inline constexpr plain no_locale_compare{2787, "関数 localeCompare は実装されていません。"};
inline constexpr plain repeat_count_not_number{2795, "引数不正(非数値)"};
inline constexpr plain negative_repeat_count{2800, "引数不正(負数)"};
inline constexpr plain starts_with_position_not_number{2805, "引数不正(非数値)"};
inline constexpr plain starts_with_search_not_string{2810, "引数不正(非文字列)"};
inline constexpr plain ends_with_search_not_string{2815, "引数不正(非文字列)"};
inline constexpr plain no_such_string_method{2820, "Stringのメソッド名不正"};
inline constexpr plain string_too_few{2825, "引数の個数不正"};
inline constexpr plain string_too_many{2830, "引数の個数不正"};

// Date.
inline constexpr plain time_out_of_range{5500, "Date関連ステートメント不正(1970/01/01以前の年月日)"};
// Tests the fields, not the instant. A numeric text with month or day 0 also ends here, as does a
// day of 0 given as a number. A local time that passes but falls below instant 0 once the zone is
// applied raises 5500, with the same text.
inline constexpr plain date_before_1970{5505, "Date関連ステートメント不正(1970/01/01以前の年月日)"};
// Unlike the numeric form, this form must be read to its end: "May 1 2024 12:30:45 x" is refused
// for the x.
inline constexpr plain bad_date_text{5510, "Dateで日付・時刻の文字列不正"};
// A one-digit day must be followed by a space, since 'T' does not end it: "2024-5-1 12:30:45" is
// read, "2024-5-1T12:30:45" is refused.
inline constexpr plain bad_numeric_date_text{5515, "Dateで日付・時刻の文字列不正"};
// For a non-integer, a negative value or a year above 3000. Other large fields carry over: year
// 2024 with month 12 becomes January 2025.
inline constexpr plain bad_date_field{5520, "Dateで日付・時刻の値不正"};
// Raised before any argument is evaluated, so no script code in them has run.
inline constexpr plain too_many_date_arguments{5525, "Dateで日付・時刻の文字列・値不正"};
// Only for Date.parse; constructing a Date from one value that is neither string nor number gives
// undefined instead.
inline constexpr plain parse_of_non_string{5530, "Dateで日付・時刻の文字列不正"};
// The text is complete only once %s is filled. The eight codes up to 5570 share it.
inline constexpr with_text bad_set_full_year{5535, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_month{5540, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_date{5545, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_hours{5550, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_minutes{5555, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_seconds{5560, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_milliseconds{5565, "Dateのメソッド %s 引数不正"};
inline constexpr with_text bad_set_time{5570, "Dateのメソッド %s 引数不正"};
// Same text as 2085, the code given to the table of Date statics.
inline constexpr plain no_such_date_method{5575, "DATEのメソッド名不正"};
inline constexpr plain date_too_few{5580, "DATEのメソッドで引数不正"};
inline constexpr plain date_too_many{5585, "DATEのメソッドで引数不正"};

}  // namespace morv::error
// clang-format on
