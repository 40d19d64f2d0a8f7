// The errors of the Redis bridge. Scripts and front ends match on the texts, so they stay as they
// are. Several codes share a text: the code says where the error was found.
#pragma once

#include "engine/error/error_kind.h"

// clang-format off
namespace morv::error {

// The client library.
inline constexpr plain no_library_path{1170, "ダイナミック リンク ライブラリが指定されていません"};
// rds_bind_library puts the path it tried in place of %s, with the blanks around it gone and at
// most 255 bytes of it kept. A script's "  a.so " is therefore reported as 'a.so'.
inline constexpr with_text library_not_loaded{1175, "ダイナミック リンク ライブラリ('%s')ロード失敗"};
// Raised for the first missing name among the four basic functions and, when the library has the
// push callback, the two reader functions. The raise comes before the new binding is stored, so an
// earlier one stays in force. A library without the send-ahead functions or the push callback
// doesn't raise it.
inline constexpr with_text library_function_missing{1180, "ダイナミック リンク ライブラリ関数'%s'へのリンク失敗"};

// openDb and closeDb.
inline constexpr plain too_many_connections{6000, "接続するデータベースが多すぎます"};
inline constexpr plain bad_library_argument{6005, "ライブラリ 不正"};
inline constexpr plain bad_connection_argument{6006, "接続文字列 不正"};
// Shares its text with 6006, 6015 and 6020, so only the code tells a missing scheme from a missing
// or bad port.
inline constexpr plain connection_text_without_scheme{6010, "接続文字列 不正"};
inline constexpr plain connection_text_without_port{6015, "接続文字列 不正"};
inline constexpr plain bad_connection_port{6020, "接続文字列 不正"};
// The %s has room for the reason the library gave. rds_connect leaves that in error_text when it
// sets refused, and the context is then not null and still has to be freed.
inline constexpr with_text connect_refused{6025, "サーバーへの接続エラー(%s)"};
// The text of connect_refused without the part in brackets. A null context from rds_connect comes
// with refused false and no reason to show, whether the library made no context or its reader
// could not be replaced.
inline constexpr plain connect_failed{6030, "サーバーへの接続エラー"};
inline constexpr plain close_without_connection{6035, "データベース切断の引数不正"};

// Command texts, binds, sending and replies.
inline constexpr plain unclosed_quote_in_scanned_text{6040, "redis関数のcommand文字列不正"};
inline constexpr plain unclosed_quote_in_command{6050, "redis command 不正"};
inline constexpr plain too_many_quoted_arguments{6055, "redis command 文字列不正"};
// The 32 is written out in the text and does not follow max_command_pieces, so a change to that
// constant needs a decision about this text too. The limit has to be enforced before sending:
// call_with_pieces passes on the first 32 pieces and drops the others without an error.
inline constexpr plain too_many_text_arguments{6060, "redis commandの文字列引数が多すぎます(最大32個)"};
// A null reply_ptr carries no reason with it, so whoever raises this has to supply the text for
// %s.
inline constexpr with_text no_reply{6065, "redis関数のcommandエラー(%s)"};
inline constexpr plain command_too_long{6070, "redisのcommand文字列が長すぎます"};
// Six codes share this text: 6140, 6150, 6155, 6180, 6330 and 6370. The gap before エラー is a
// full-width space, and an ordinary one would break a match on the text.
inline constexpr plain bad_array_reply_element{6140, "redis関数 reply のデータタイプ　エラー"};
// The library gives a map as one flat run of elements, key then value. Two pairs make 4 elements,
// while a count of 5 leaves a key without its value.
inline constexpr plain odd_map_reply{6145, "redis関数 hash のデータ個数　エラー"};
inline constexpr plain bad_map_reply_key{6150, "redis関数 reply のデータタイプ　エラー"};
inline constexpr plain bad_map_reply_value{6155, "redis関数 reply のデータタイプ　エラー"};
inline constexpr plain bad_bind_element{6160, "データの型不正"};
inline constexpr plain bad_bind_value{6165, "データの型不正"};
inline constexpr with_text error_reply{6205, "redis関数のcommand replyエラー(%s)"};
// Fixed text for kind 14, as the next one is for kind 13. Neither takes an argument, unlike the
// error replies on both sides of them.
inline constexpr plain verbatim_reply{6210, "redis関数のcommand replyエラー(REDIS_REPLY_VERB)"};
inline constexpr plain big_number_reply{6215, "redis関数のcommand replyエラー(REDIS_REPLY_BIGNUM)"};
inline constexpr with_text other_reply{6220, "redis関数のcommand replyエラー(%s)"};
inline constexpr plain bad_scanned_text{6225, "redis関数のkey/command文字列不正"};
// Same text as 6475. The one for redis_execute, 6291, writes Index with a capital, so a match that
// minds case tells them apart.
inline constexpr plain bind_row_too_short{6230, "redis関数のバインドindex不正"};

// Key patterns.
inline constexpr plain bad_list_part_reply{6080, "redis関数のKey型不正"};
inline constexpr plain bad_list_reference{6085, "redis関数のKeyパターン不正"};
inline constexpr plain expression_part_too_long{6090, "redis関数のKey構成ArrayのStatement不正"};
inline constexpr plain bad_expression_element{6095, "redis関数のKey構成Arrayの要素不正"};
inline constexpr plain bad_expression_value{6100, "redis関数のKey構成変数の値の型不正"};
inline constexpr plain bad_column_index{6105, "redis関数のindex不正"};
inline constexpr plain unclosed_list_part{6110, "redis関数のKeyパターン不正"};
inline constexpr plain text_after_list_part{6115, "redis関数のKeyパターン不正"};
inline constexpr plain unclosed_expression_part{6120, "redis関数のKeyパターン不正"};
inline constexpr plain text_after_expression_part{6125, "redis関数のKeyパターン不正"};
inline constexpr plain too_many_sort_columns{6130, "redis関数のsort index数が多すぎます"};
inline constexpr plain bad_key_pattern{6135, "redis関数のKeyパターン不正"};
inline constexpr plain unresolved_reference{6170, "redis関数でfield参照　エラー"};
inline constexpr plain bad_expansion_entry{6175, "redis関数のKey Index不正"};
// From here to 6465 each code repeats the text of an earlier one: 6440 that of 6170, 6445 of 6175,
// 6450 of 6110, 6455 of 6115, 6460 of 6120 and 6465 of 6125. A change to one text of a pair would
// split what a script now matches as one.
inline constexpr plain plain_unresolved_reference{6440, "redis関数でfield参照　エラー"};
inline constexpr plain plain_bad_expansion_entry{6445, "redis関数のKey Index不正"};
inline constexpr plain plain_unclosed_list_part{6450, "redis関数のKeyパターン不正"};
inline constexpr plain plain_text_after_list_part{6455, "redis関数のKeyパターン不正"};
inline constexpr plain plain_unclosed_expression_part{6460, "redis関数のKeyパターン不正"};
inline constexpr plain plain_text_after_expression_part{6465, "redis関数のKeyパターン不正"};
inline constexpr plain plain_blank_in_key{6470, "redis関数のKeyパターン不正"};
inline constexpr plain pattern_bind_row_too_short{6475, "redis関数のバインドindex不正"};

// The Connection argument of each built-in.
inline constexpr plain record_map_without_connection{6340, "データベース接続不正"};
// Ten codes with one text, one for each built-in of this folder that works on an open connection.
// The code is what names the built-in; closeDb has its own text under 6035.
inline constexpr plain record_hash_without_connection{6195, "データベース接続不正"};
inline constexpr plain redis_get_without_connection{6185, "データベース接続不正"};
inline constexpr plain redis_command_without_connection{6235, "データベース接続不正"};
inline constexpr plain redis_aggregate_without_connection{6395, "データベース接続不正"};
inline constexpr plain redis_keys_without_connection{6520, "データベース接続不正"};
inline constexpr plain redis_execute_without_connection{6300, "データベース接続不正"};
inline constexpr plain redis_delete_without_connection{6480, "データベース接続不正"};
inline constexpr plain redis_lremove_without_connection{6565, "データベース接続不正"};
inline constexpr plain redis_linsert_without_connection{6575, "データベース接続不正"};

// redis_get, record_hash and record_map.
inline constexpr plain bad_get_reply{6180, "redis関数 reply のデータタイプ　エラー"};
inline constexpr plain bad_record_hash_data{6190, "redis関数のデータタイプ　エラー"};
inline constexpr plain bad_key_columns{6200, "record_hash関数でKeyのカラム指定が正しくありません"};
inline constexpr plain bad_record_map_reply{6330, "redis関数 reply のデータタイプ　エラー"};
inline constexpr plain bad_record_map_mark{6335, "redis関数のStatement不正"};
// The ３ is a full-width digit, here and in 6400, and belongs to the text that is matched.
inline constexpr plain record_map_body_not_text{6345, "redis関数の３番目の引数不正(NOT EVAL BODY)"};

// redis_aggregate.
inline constexpr plain bad_aggregate_cell{6350, "aggregate集合関数のデータタイプ不正"};
inline constexpr plain bad_sum_value{6355, "aggregate関数のデータタイプ不正"};
inline constexpr plain bad_max_value{6360, "aggregate関数のデータタイプ不正"};
inline constexpr plain bad_min_value{6365, "aggregate関数のデータタイプ不正"};
inline constexpr plain bad_aggregate_reply{6370, "redis関数 reply のデータタイプ　エラー"};
inline constexpr plain too_many_aggregate_columns{6385, "redis関数の演算カラム数が多すぎます"};
inline constexpr plain bad_aggregate_key{6390, "redis関数のcolumn不正(NOT STRING)"};
inline constexpr plain measures_not_hash{6400, "redis_aggregateの３番目の引数不正(NOT HASH)"};
// The one error here that takes a number: an argument of 2 ends the text with "(NOT ARRAY) 2". A
// text passed in its place would not fit %d.
inline constexpr error_kind<int> group_order_not_array{6405, "redis関数のgroup並び順不正(NOT ARRAY) %d"};
inline constexpr plain group_order_without_group{6410, "redis関数のgroup並び順不正(NO GROUP COLUMN)"};
inline constexpr plain bad_group_part{6415, "redis関数のgroup配列不正"};
inline constexpr plain bad_group_entry{6420, "redis関数のgroup配列不正"};
inline constexpr plain nothing_to_aggregate{6435, "redis集合関数の引数不正"};

// redis_command, redis_execute, redis_delete and redis_keys. The texts that show a percent sign
// get it as their argument.
inline constexpr plain command_list_with_binds{6240, "redis_command関数の引数の個数不正"};
inline constexpr plain empty_command_list{6245, "redis_command関数の引数不正"};
inline constexpr plain command_list_element{6250, "redis_command関数の引数不正"};
// A bare percent sign in the text would be read as the start of a directive. With "%" as the
// argument, %s shows as a single percent sign.
inline constexpr with_text percent_without_binds{6255, "redis関数のcommand文字列不正(Escapeされていない文字%sがあります)"};
inline constexpr with_text binds_without_placeholder{6260, "redis関数のcommand文字列不正(文字%sでのBindがありません)"};
// Twenty codes share this text, five for each of redis_command, redis_execute, redis_delete and
// redis_keys: binds that are no array, empty binds, numbered value binds, an array as a value, and
// a row that is no array.
inline constexpr plain command_binds_not_array{6265, "redis関数のバインド値配列不正"};
inline constexpr plain command_binds_empty{6270, "redis関数のバインド値配列不正"};
inline constexpr plain command_value_binds_numbered{6275, "redis関数のバインド値配列不正"};
inline constexpr plain command_value_bind_array{6280, "redis関数のバインド値配列不正"};
inline constexpr plain command_row_not_array{6285, "redis関数のバインド値配列不正"};
inline constexpr plain execute_row_not_array{6290, "redis関数のバインド値配列不正"};
inline constexpr plain execute_row_too_short{6291, "redis関数のバインドIndex不正"};
inline constexpr plain execute_value_bind_array{6295, "redis関数のバインド値配列不正"};
inline constexpr with_text execute_without_placeholder{6305, "redis関数のcommand文字列不正(文字%sでのBindがありません)"};
inline constexpr plain execute_binds_not_array{6310, "redis関数のバインド値配列不正"};
inline constexpr plain execute_binds_empty{6315, "redis関数のバインド値配列不正"};
inline constexpr plain execute_head_not_text{6320, "redis_execute関数の引数不正"};
inline constexpr plain execute_value_binds_numbered{6325, "redis関数のバインド値配列不正"};
inline constexpr with_text delete_percent_without_binds{6485, "redis関数のcommand文字列不正(Escapeされていない文字%sがあります)"};
inline constexpr with_text delete_binds_without_placeholder{6490, "redis関数のcommand文字列不正(文字%sでのBindがありません)"};
inline constexpr plain delete_binds_not_array{6495, "redis関数のバインド値配列不正"};
inline constexpr plain delete_binds_empty{6500, "redis関数のバインド値配列不正"};
inline constexpr plain delete_value_binds_numbered{6505, "redis関数のバインド値配列不正"};
inline constexpr plain delete_value_bind_array{6510, "redis関数のバインド値配列不正"};
inline constexpr plain delete_row_not_array{6515, "redis関数のバインド値配列不正"};
// The codes of redis_keys run parallel to those of redis_delete, 40 higher: 6485 and 6525 are the
// same case, and so on to 6515 and 6555. Only this text differs within the pairs, naming the key
// pattern and not the command.
inline constexpr with_text keys_percent_without_binds{6525, "redis関数のキーパターン文字列不正(Escapeされていない文字%sがあります)"};
inline constexpr with_text keys_binds_without_placeholder{6530, "redis関数のcommand文字列不正(文字%sでのBindがありません)"};
inline constexpr plain keys_binds_not_array{6535, "redis関数のバインド値配列不正"};
inline constexpr plain keys_binds_empty{6540, "redis関数のバインド値配列不正"};
inline constexpr plain keys_value_binds_numbered{6545, "redis関数のバインド値配列不正"};
inline constexpr plain keys_value_bind_array{6550, "redis関数のバインド値配列不正"};
inline constexpr plain keys_row_not_array{6555, "redis関数のバインド値配列不正"};

// The list built-ins.
inline constexpr plain bad_linsert_list_reply{6560, "redis関数のKey型不正"};
inline constexpr plain bad_lremove_argument{6570, "redis関数の引数不正"};
// Shares its text with 6040, an unclosed quote in a scanned text, while 6570 for redis_lremove has
// a text of its own.
inline constexpr plain bad_linsert_argument{6580, "redis関数のcommand文字列不正"};

}  // namespace morv::error
// clang-format on
