#pragma once
// Records that map their fields to JSON members by name.
//
//   struct UserData {
//     int level = 1;
//     std::vector<int> upgrades;
//     template <class V> void Fields(V& v) { v("level", level); v("upgrades", upgrades); }
//   };
//
// Reading ignores unknown members, keeps the default of a missing member, and throws
// JsonRecordError naming the member ("UserData.level: expected an integer, got a string")
// for a member of the wrong type. Nested records, vectors, string-keyed maps and glm vectors
// (as arrays of numbers) work.
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class JsonRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace json_detail {

// Stands in for a visitor to test whether a type is a record.
struct Probe {
  template <class F>
  void operator()(const char*, F&) {}
};

template <class T>
concept HasFields = requires(T& t, Probe& p) {
  t.Fields(p);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsGlmVec : std::false_type {};
template <int N, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<N, T, Q>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

inline const char* TypeName(const Json& j) {
  return j.type_name();
}

[[noreturn]] inline void Fail(const std::string& path, const char* expected, const Json& j) {
  throw JsonRecordError(path + ": expected " + expected + ", got " + TypeName(j));
}

template <class T>
void Read(const Json& j, T& out, const std::string& path);

template <class T>
void ReadRecord(const Json& j, T& record, const std::string& path) {
  if (!j.is_object()) Fail(path, "an object", j);
  auto visit = [&](const char* name, auto& field) {
    auto it = j.find(name);
    if (it == j.end()) return;  // missing: keep the default
    Read(*it, field, path + "." + name);
  };
  record.Fields(visit);
}

template <class T>
void Read(const Json& j, T& out, const std::string& path) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail(path, "a boolean", j);
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_integer()) {
      if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
          throw JsonRecordError(path + ": number out of range");
        out = static_cast<T>(v);
      } else {
        auto v = j.get<long long>();
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<unsigned long long>(v) >
                          static_cast<unsigned long long>(std::numeric_limits<T>::max())))
          throw JsonRecordError(path + ": number out of range");
        out = static_cast<T>(v);
      }
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
      // 3.0 is accepted where an integer is due; 3.5 is not, nor one past the type's range.
      const double d = j.get<double>();
      if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
            d <= static_cast<double>(std::numeric_limits<T>::max())) ||
          std::abs(d) >= 9e15)
        throw JsonRecordError(path + ": number out of range");
      out = static_cast<T>(d);
    } else {
      Fail(path, "an integer", j);
    }
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> v{};
    Read(j, v, path);
    out = static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) Fail(path, "a number", j);
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      throw JsonRecordError(path + ": number out of range");
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) Fail(path, "a string", j);
    out = j.get<std::string>();
  } else if constexpr (IsGlmVec<T>::value) {
    // Vectors are arrays of numbers: [x, y, z].
    constexpr int n = T::length();
    static const std::string expected = "an array of " + std::to_string(n) + " numbers";
    if (!j.is_array() || static_cast<int>(j.size()) != n) Fail(path, expected.c_str(), j);
    for (int i = 0; i < n; ++i) {
      Read(j[i], out[i], path + "[" + std::to_string(i) + "]");
    }
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) Fail(path, "an array", j);
    T values;
    values.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      Read(j[i], values[i], path + "[" + std::to_string(i) + "]");
    out = std::move(values);
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) Fail(path, "an object", j);
    T values;
    for (auto it = j.begin(); it != j.end(); ++it)
      Read(it.value(), values[it.key()], path + "." + it.key());
    out = std::move(values);
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else {
    static_assert(HasFields<T>, "a record type needs a Fields(visitor) member");
    ReadRecord(j, out, path);
  }
}

template <class T>
Json Write(const T& value);

template <class T>
Json WriteRecord(const T& record) {
  Json j = Json::object();
  auto visit = [&](const char* name, const auto& field) { j[name] = Write(field); };
  // Fields() only reads through the visitor here.
  const_cast<T&>(record).Fields(visit);
  return j;
}

template <class T>
Json Write(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                       std::is_same_v<T, Json>) {
    return Json(value);
  } else if constexpr (IsGlmVec<T>::value) {
    Json a = Json::array();
    for (int i = 0; i < T::length(); ++i) a.push_back(value[i]);
    return a;
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& v : value) a.push_back(Write(v));
    return a;
  } else if constexpr (IsStringMap<T>::value) {
    Json o = Json::object();
    for (const auto& [k, v] : value) o[k] = Write(v);
    return o;
  } else {
    static_assert(HasFields<T>, "a record type needs a Fields(visitor) member");
    return WriteRecord(value);
  }
}

}  // namespace json_detail

// Fills `record` from `j`. `name` starts the member paths in error messages.
template <class T>
void FromJson(const Json& j, T& record, const std::string& name = "record") {
  json_detail::Read(j, record, name);
}

template <class T>
Json ToJson(const T& record) {
  return json_detail::Write(record);
}

// Parses text into a record; throws JsonRecordError for text that is not JSON, too.
template <class T>
T ParseRecord(const std::string& text, const std::string& name = "record") {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) throw JsonRecordError(name + ": not valid JSON");
  T record{};
  FromJson(j, record, name);
  return record;
}

}  // namespace engine
