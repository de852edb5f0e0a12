#pragma once
#include <string_view>

// Whether an NC block is a tool change and nothing else: "M06" with at most a block number
// ("N120") and an end-of-block ";" as its very last character.
bool IsLoneM06Block(std::string_view block);
