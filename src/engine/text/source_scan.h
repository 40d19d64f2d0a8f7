// Searching source text without parsing it. These routines know string literals and nothing else
// of the syntax: a quote or a bracket in a pattern literal counts like any other. Texts end in a
// NUL, and "none" is the null pointer.
#pragma once

namespace morv {

// From the opening quote of a string literal to its closing quote, or none.
const char* text_find_literal_end(const char* quote);

// The first occurrence that is outside string literals and does not follow a backslash.
const char* text_find_unquoted(const char* text, char wanted);

// The bracket that closes the one in front of the text.
const char* text_find_closing(const char* text, char closing, char opening);

// Overwrites comments with blanks and keeps their newlines, so every position stays right.
// A block comment without an end raises the parse error 1580.
void text_strip_comments(char* text);

}  // namespace morv
