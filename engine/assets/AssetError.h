#pragma once
// A bad or missing asset, reported with the file and the field at fault.
#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, const std::string& message)
        : std::runtime_error(Compose(file, field, message)), _file(std::move(file)), _field(std::move(field)) {}
    const std::string& file() const { return _file; }
    const std::string& field() const { return _field; }

private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& message) {
        std::string s = file;
        if (!field.empty()) s += ": field '" + field + "'";
        return s + ": " + message;
    }
    std::string _file;
    std::string _field;
};

}  // namespace engine
