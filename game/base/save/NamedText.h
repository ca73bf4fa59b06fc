#pragma once
// Texts that can name the person they tell of. A word in square brackets stands for the
// person: "[Someone] was bitten." reads "Bess Lowry was bitten." for a person named Bess
// Lowry, and "Someone was bitten." when no person is known, so the same text serves both.
#include <string>
#include <string_view>

// The text with each bracketed word replaced by the name, or by the word itself when the name
// is null or empty. A '[' without its ']' is kept as it stands.
std::string NameInText(std::string_view text, const char* name);
