// The errors of the host. Front ends match on the texts, so they stay as they are, slips and all.
#pragma once

#include "engine/error/error_kind.h"

// clang-format off
namespace morv::error {

// Module names and files; raised as parse errors.
inline constexpr with_text module_open_failed{1165, "ファイルオープン不正 '%s'"};
inline constexpr with_text bad_module_name{1170, "モジュール名不正 '%s'"};
inline constexpr with_text bad_module_kind{1175, "モジュール名不正 '%s'"};

// Response records.
inline constexpr error_kind<int> unsendable_element{1215, "フロントエンドに送信するデータの型不正(%d)"};
inline constexpr plain bad_send_operand{1320, "オブジェクト名不正"};
inline constexpr plain bad_send_name{1325, "オブジェクト名不正"};
inline constexpr plain send_keyed_array{1330, "フロントエンドへ送信するデータの型不正"};
inline constexpr plain unsendable_value{1335, "フロントエンドへ送信するデータの型不正"};
inline constexpr plain bad_alert{1340, "フロントエンドへ送信するアラートの型不正"};

// Wire fields of the request.
inline constexpr plain bad_count_form{1500, "文字列の長さ不正"};
inline constexpr plain bad_count_digit{1505, "文字列の長さ不正"};
inline constexpr plain bad_name_form{1520, "文字列の長さ不正"};
inline constexpr plain bad_name_digit{1525, "文字列の長さ不正"};
inline constexpr plain bad_text_form{1530, "文字列の長さ不正"};
inline constexpr plain bad_text_digit{1535, "文字列の長さ不正"};
inline constexpr with_text bad_length_form{1540, "フォーマット不正(%s)"};
inline constexpr plain bad_length_digit{1545, "文字列の長さ不正"};
inline constexpr plain bad_integer_count{1550, "文字列の長さ不正"};
inline constexpr plain bad_integer_digit{1555, "文字列の長さ不正"};
inline constexpr plain bad_value_form{1560, "文字列の長さ不正"};
inline constexpr plain bad_value_digit{1565, "文字列の長さ不正"};
inline constexpr plain bad_real_value{1570, "実数不正"};
inline constexpr plain unknown_temporary{1575, "テンポラリ名不正"};

// Request records and the token.
inline constexpr plain bad_real_variable{1700, "数値の文字列不正"};
inline constexpr plain bad_object_name{1705, "Object名不正"};
inline constexpr plain too_many_temporaries{1710, "Objectバッファーのオーバーフロー"};
inline constexpr plain too_many_modules{1735, "モジュール(.js、.jo)が多すぎます。125ファイル以下にしてください。"};
inline constexpr plain top_too_long{1740, "TOP関数が長すぎます(255Byte以下)"};
inline constexpr plain alternative_top_too_long{1745, "TOP関数が長すぎます(255Byte以下)"};
inline constexpr plain bad_record_letter{1750, "データの型不正(Hash, Array, Variable でない)."};
inline constexpr plain not_authorized{1775, "認証エラー"};
inline constexpr plain token_expired{1775, "タイムアウト"};
inline constexpr plain no_top_call{1800, "実行するJavaScriptのTOP関数が指定されていません"};
inline constexpr plain no_module{1805, "ロードするJavaScriptのモジュールが指定されていません"};

}  // namespace morv::error
// clang-format on
