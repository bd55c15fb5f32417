#pragma once

#include "platform/datawindow/expression/functions.h"

#include <optional>

// The scalar functions by family: nullopt for a function of another family,
// else whether it succeeded (false with error for an argument it cannot take).
namespace dw::functions {

std::optional<bool> conversion(Function function, Arguments args, rt::Value &result, QString &error);
std::optional<bool> text(Function function, Arguments args, rt::Value &result, QString &error);
std::optional<bool> number(Function function, Arguments args, rt::Value &result, QString &error);
std::optional<bool> dateTime(Function function, Arguments args, rt::Value &result, QString &error);

// Always false, with error naming the function and the value it refused.
bool wrongType(const char *function, const rt::Value &value, QString &error);

} // namespace dw::functions
