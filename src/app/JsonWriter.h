// JsonWriter — builds one line of JSON: objects, arrays, strings (escaped), numbers, booleans.
//
//     JsonWriter j;  j.BeginObject();  j.Key("cash");  j.Int(120);  j.EndObject();
//     j.str()  ->  {"cash":120}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eq {

class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view key);
    void String(std::string_view value);
    void Int(long long value);
    // Numbers with up to 6 decimals, trailing zeros dropped; not-a-number and infinities as null.
    void Number(double value);
    void Bool(bool value);
    void Null();

    const std::string& str() const { return out_; }

private:
    void Open(char c);
    void Close(char c);
    void Separate();

    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace eq
