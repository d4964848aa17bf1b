/*
 * Typed access to the value of a stored property. Each accessor passes the value through
 * ExpectKind, which throws with both the expected and the found kind in its message, and only then
 * reads the field that belongs to that kind. The string and list accessors return references into
 * the value they are given, so a caller must copy whatever has to outlive it.
 */
#include "platform/core/layout_binding.h"

namespace {

const char* KindName(TLayoutValue::TKind Kind)
{
    switch (Kind) {
    case TLayoutValue::vkInteger: return "an integer";
    case TLayoutValue::vkBoolean: return "True or False";
    case TLayoutValue::vkIdentifier: return "a name";
    case TLayoutValue::vkString: return "a string";
    case TLayoutValue::vkSet: return "a set";
    case TLayoutValue::vkStringList: return "a list of strings";
    }
    return "a value";
}

void ExpectKind(const TLayoutValue& Value, TLayoutValue::TKind Kind)
{
    if (Value.Kind != Kind)
        throw ELayoutError(std::string("expected ") + KindName(Kind) + ", found " + KindName(Value.Kind));
}

}  // namespace

int64_t LayoutInteger(const TLayoutValue& Value, int64_t Low, int64_t High)
{
    ExpectKind(Value, TLayoutValue::vkInteger);
    // Both limits are inclusive: with 0..32767, 32767 passes and -1 throws "-1 is outside
    // 0..32767".
    if (Value.Integer < Low || Value.Integer > High)
        throw ELayoutError(std::to_string(Value.Integer) + " is outside " + std::to_string(Low) + ".." +
                           std::to_string(High));
    return Value.Integer;
}

bool LayoutBoolean(const TLayoutValue& Value)
{
    ExpectKind(Value, TLayoutValue::vkBoolean);
    return Value.Boolean;
}

const std::string& LayoutIdentifier(const TLayoutValue& Value)
{
    ExpectKind(Value, TLayoutValue::vkIdentifier);
    return Value.Text;
}

const std::string& LayoutString(const TLayoutValue& Value)
{
    ExpectKind(Value, TLayoutValue::vkString);
    // Identifiers share this field; only the kind check keeps an unquoted name from passing as a
    // string.
    return Value.Text;
}

const std::vector<std::string>& LayoutSet(const TLayoutValue& Value)
{
    ExpectKind(Value, TLayoutValue::vkSet);
    return Value.Items;
}

const std::vector<std::string>& LayoutStringList(const TLayoutValue& Value)
{
    ExpectKind(Value, TLayoutValue::vkStringList);
    return Value.Items;
}
