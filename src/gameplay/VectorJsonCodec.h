/*
 * Teaches the JSON layer to convert two- and three-component vectors to and from objects with
 * named coordinates.
 */
#pragma once

#include "engine/JsonRecord.h"
#include "engine/Math.h"

// Points of the level files: {"x": .., "y": ..} and {"x": .., "y": .., "z": ..}; a missing
// coordinate reads as 0.
namespace engine {

template <>
struct JsonCodec<Vector2> {
    static Json Write(const Vector2& v) {
        return {{"x", JsonRecord::FloatValue(v.x)}, {"y", JsonRecord::FloatValue(v.y)}};
    }
    static bool Read(const Json& j, Vector2& out, JsonReadContext& c) {
        // Arrays are refused too: [1, 2] fails with "expected a point, got array".
        if (!j.is_object()) return c.Fail(std::string("expected a point, got ") + j.type_name());
        JsonFieldReader reader(j, c);
        reader.field("x", out.x);
        reader.field("y", out.y);
        // Field errors are gathered in the context, so the result is known only after the last
        // coordinate has been read.
        return !c.failed();
    }
};

template <>
struct JsonCodec<Vector3> {
    static Json Write(const Vector3& v) {
        return {{"x", JsonRecord::FloatValue(v.x)},
                {"y", JsonRecord::FloatValue(v.y)},
                {"z", JsonRecord::FloatValue(v.z)}};
    }
    static bool Read(const Json& j, Vector3& out, JsonReadContext& c) {
        // An object without z passes this check, so a two-coordinate point can be read here and
        // lies at z = 0.
        if (!j.is_object()) return c.Fail(std::string("expected a point, got ") + j.type_name());
        JsonFieldReader reader(j, c);
        reader.field("x", out.x);
        reader.field("y", out.y);
        reader.field("z", out.z);
        return !c.failed();
    }
};

}  // namespace engine
