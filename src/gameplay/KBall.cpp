#include "gameplay/KBall.h"

#include <string>

namespace {

bool IsColourVariant(int32_t code) {
    const int32_t offset = code - code % 10;
    const int32_t colour = code % 10;
    if (colour < 1 || colour > 6) return false;
    return offset == 10 || offset == 100 || offset == 120 || offset == 140 || offset == 180;
}

}  // namespace

KBallType KBall::UnspecialType(KBallType type) {
    const int32_t code = ToCode(type);
    return IsColourVariant(code) ? static_cast<KBallType>(code % 10) : type;
}

KBallType KBall::UnPowerUpType(KBallType type) {
    const int32_t code = ToCode(type);
    if (code < 101 || code > 200 || !IsDefinedKBallType(code)) return type;
    const std::string name = ToString(type);
    return ParseKBallType(std::string_view(name).substr(0, name.find('_'))).value_or(type);
}

std::optional<KBallType> KBall::GetPowerUpedType(KBallType type, std::string_view powerUp) {
    if (ToCode(type) > 20) return type;
    if (!IsDefinedKBallType(ToCode(type))) return std::nullopt;
    return ParseKBallType(ToString(type) + "_" + std::string(powerUp));
}

bool KBall::AreCompatibleTypes(KBallType a, KBallType b) {
    if (a == b) return true;
    const int32_t ca = ToCode(a);
    const int32_t cb = ToCode(b);
    return ca <= 199 && cb <= 199 && ca % 10 == cb % 10;
}
