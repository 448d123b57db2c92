#pragma once

namespace engine {

// The names of an enumeration's values, for reading a value given by its name. Specialise it in
// the enumeration's own header, so that every reader sees the same names:
//     template <> struct engine::JsonEnumNames<Colour> {
//         static constexpr std::array<std::pair<std::string_view, Colour>, 2> names{
//             {{"Red", Colour::Red}, {"Blue", Colour::Blue}}};
//     };
// Such an enumeration reads from its number or from a name in any letter case, and is still
// written as its number, except through `f.nameField`, which writes the name (JsonRecord.h).
template <class E>
struct JsonEnumNames;

}  // namespace engine
