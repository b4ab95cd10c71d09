// base50._native: the library's conversions for Python, one item at a time and on numpy columns.
// The Python layer (base50/__init__.py) decides what an argument is and turns refusals into
// exceptions; this module only converts, columns with the GIL released.
#include <algorithm>
#include <array>
#include <base50/base50.h>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace py = pybind11;

namespace {

// What each byte of a code written a symbol a byte (Windows-1252) stands for, taken once from
// Python's own codec.
using SymbolTable = std::array<char32_t, 256>;

// A column is converted in steps of about this much input, so that a step's buffers stay in the
// processor's caches.
constexpr size_t kStepBytes = 256 * 1024;

SymbolTable Windows1252Table() {
    std::string bytes(256, '\0');
    for (size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = static_cast<char>(byte);
    py::str text = py::bytes(bytes).attr("decode")("cp1252", "replace");
    SymbolTable table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        table[byte] = static_cast<char32_t>(PyUnicode_ReadChar(text.ptr(), static_cast<Py_ssize_t>(byte)));
    }
    return table;
}

// An item's bytes as the library reads them: a str as UTF-8 (a lone surrogate kept as its three
// bytes, which the library then finds not UTF-8), a bytes object as it is.
std::string TextBytes(py::handle text) {
    if (PyBytes_Check(text.ptr())) return std::string(py::reinterpret_borrow<py::bytes>(text));
    if (!PyUnicode_Check(text.ptr())) throw py::type_error("expected str or bytes");
    auto utf8 = py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogatepass"));
    if (!utf8) throw py::error_already_set();
    return std::string(utf8);
}

// --- One item ------------------------------------------------------------------------------

py::tuple Encode(py::handle number) {
    const std::string text = TextBytes(number);
    char code[BASE50_CODE_ROOM];
    const base50_result result = base50_encode(text.data(), text.size(), BASE50_UTF8, code);
    return py::make_tuple(static_cast<int>(result.status), py::str(code, result.length));
}

py::tuple Decode(py::handle code) {
    const std::string text = TextBytes(code);
    uint64_t value = 0;
    const base50_result result = base50_decode_value(text.data(), text.size(), BASE50_UTF8, &value);
    return py::make_tuple(static_cast<int>(result.status), value);
}

py::tuple EncodeNumberText(const py::str& text) {
    const std::string bytes = TextBytes(text);
    char code[BASE50_CODE_ROOM];
    const base50_result result = base50_encode_number_text(bytes.data(), bytes.size(), BASE50_UTF8, code);
    return py::make_tuple(static_cast<int>(result.status), py::str(code, result.length));
}

py::tuple DecodeCodeText(const py::str& text) {
    const std::string bytes = TextBytes(text);
    char number[BASE50_NUMBER_ROOM];
    const base50_result result = base50_decode_code_text(bytes.data(), bytes.size(), BASE50_UTF8, number);
    return py::make_tuple(static_cast<int>(result.status), py::str(number, result.length));
}

py::str Message(int status, py::handle item) {
    const std::string text = TextBytes(item);
    char message[BASE50_MESSAGE_ROOM];
    const size_t length = base50_message(static_cast<base50_status>(status), text.data(), text.size(), BASE50_UTF8,
                                         message, sizeof message);
    return py::str(message, length);
}

// --- Columns -------------------------------------------------------------------------------

// A column's refused items as numpy keeps a flag: one byte each, 0 or 1, as the library marks them.
unsigned char* Flags(py::array_t<bool>& refused) { return reinterpret_cast<unsigned char*>(refused.mutable_data()); }

// numpy writes '=' for the machine's own byte order and '|' where order means nothing.
bool IsNative(const py::dtype& dtype) { return dtype.byteorder() == '=' || dtype.byteorder() == '|'; }

// --- Text columns --------------------------------------------------------------------------
// numpy's `S` columns (bytes, read as UTF-8) and `U` columns (UTF-32) go to the C interface's
// array forms as they are: fixed-width slots, converted through the library's kernels.

// A column of numpy's `S` or `U` items.
struct TextColumn {
    const char* data;
    size_t itemsize;
    size_t count;
    base50_encoding encoding;
};

TextColumn ReadTextColumn(const py::array& texts) {
    const char kind = texts.dtype().kind();
    if ((kind != 'S' && kind != 'U') || texts.ndim() != 1 || !(texts.flags() & py::array::c_style) ||
        !IsNative(texts.dtype()) || texts.itemsize() == 0) {
        throw py::type_error("expected a contiguous one-dimensional numpy array of str or bytes in native byte order");
    }
    return {static_cast<const char*>(texts.data()), static_cast<size_t>(texts.itemsize()),
            static_cast<size_t>(texts.size()), kind == 'U' ? BASE50_UTF32 : BASE50_UTF8};
}

// The library reads a slot up to its first NUL; numpy's item is the slot up to its last NUL, so an
// item with a NUL inside, which no exact rule takes, is refused whole. Looked for only in the
// items the library converted.
template <typename Unit>
bool HasNulInside(const char* slot, size_t itemsize) {
    const size_t units = itemsize / sizeof(Unit);
    size_t index = 0;
    const auto unit = [slot](size_t at) {
        Unit value;
        std::memcpy(&value, slot + at * sizeof value, sizeof value);
        return value;
    };
    while (index < units && unit(index) != 0) ++index;
    for (; index < units; ++index)
        if (unit(index) != 0) return true;
    return false;
}

// Marks refused the items of `first`..`first + items` that the library took but that have a NUL
// inside, calling `clear(index)` for each.
template <typename Clear>
void RefuseNulsInside(const TextColumn& column, size_t first, size_t items, unsigned char* flags, Clear clear) {
    for (size_t index = first; index < first + items; ++index) {
        if (flags[index] != 0) continue;
        const char* const slot = column.data + index * column.itemsize;
        const bool inside = column.encoding == BASE50_UTF32 ? HasNulInside<char32_t>(slot, column.itemsize)
                                                            : HasNulInside<char>(slot, column.itemsize);
        if (!inside) continue;
        flags[index] = 1;
        clear(index);
    }
}

// The codes of `items` items, a symbol a byte, `stride` bytes apart, into numpy's UTF-32 `U8`.
void WidenCodes(const char* codes, size_t items, size_t stride, const SymbolTable& symbols, char32_t* out) {
    for (size_t item = 0; item < items; ++item) {
        for (size_t symbol = 0; symbol < BASE50_CODE_LENGTH; ++symbol) {
            // A refused item's code is zeroed: it stays an empty str.
            const auto byte = static_cast<unsigned char>(codes[item * stride + symbol]);
            *out++ = byte == 0 ? U'\0' : symbols[byte];
        }
    }
}

// One number's text by the exact rules, its code written a symbol a byte. False when refused.
bool EncodeOne(std::string_view number, char* code) {
    std::memset(code, 0, BASE50_CODE_LENGTH);
    uint64_t value = 0;
    if (base50_parse_number(number.data(), number.size(), BASE50_UTF8, &value).status != BASE50_OK) return false;
    char written[BASE50_CODE_ROOM];
    if (base50_encode_value(value, BASE50_WINDOWS_1252, written).status != BASE50_OK) return false;
    std::memcpy(code, written, BASE50_CODE_LENGTH);
    return true;
}

py::array NewCodes(size_t count) {
    return py::array(py::dtype("<U8"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)});
}

// A step at a time, so that the codes a symbol a byte stay in the processor's caches until widened.
py::tuple EncodeTexts(const py::array& numbers, const SymbolTable& symbols) {
    const TextColumn column = ReadTextColumn(numbers);
    py::array codes = NewCodes(column.count);
    py::array_t<bool> refused(static_cast<py::ssize_t>(column.count));
    auto* out = static_cast<char32_t*>(codes.mutable_data());
    unsigned char* flags = Flags(refused);
    {
        py::gil_scoped_release unlocked;
        const size_t step = std::max<size_t>(1, kStepBytes / column.itemsize);
        std::vector<char> written(step * BASE50_CODE_LENGTH);
        for (size_t first = 0; first < column.count; first += step) {
            const size_t items = std::min(step, column.count - first);
            base50_encode_texts(column.data + first * column.itemsize, column.itemsize, items, column.encoding,
                                written.data(), flags + first);
            RefuseNulsInside(column, first, items, flags, [&](size_t index) {
                std::memset(written.data() + (index - first) * BASE50_CODE_LENGTH, 0, BASE50_CODE_LENGTH);
            });
            WidenCodes(written.data(), items, BASE50_CODE_LENGTH, symbols, out + first * BASE50_CODE_LENGTH);
        }
    }
    return py::make_tuple(codes, refused);
}

py::tuple DecodeTexts(const py::array& codes) {
    const TextColumn column = ReadTextColumn(codes);
    py::array_t<uint64_t> values(static_cast<py::ssize_t>(column.count));
    py::array_t<bool> refused(static_cast<py::ssize_t>(column.count));
    uint64_t* out = values.mutable_data();
    unsigned char* flags = Flags(refused);
    {
        py::gil_scoped_release unlocked;
        base50_decode_texts(column.data, column.itemsize, column.count, column.encoding, out, flags);
        RefuseNulsInside(column, 0, column.count, flags, [&](size_t index) { out[index] = 0; });
    }
    return py::make_tuple(values, refused);
}

// Encodes a step of integers of any numpy width; a negative one has no unsigned form, so its
// decimal text goes to the library instead, which judges it.
template <typename Integer>
void EncodeValueStep(const Integer* values, size_t items, std::vector<uint64_t>& widened, char* codes,
                     unsigned char* flags) {
    const uint64_t* unsigned_values = nullptr;
    if constexpr (std::is_same_v<Integer, uint64_t>) {
        unsigned_values = values;
    } else {
        widened.resize(items);
        for (size_t item = 0; item < items; ++item) {
            widened[item] = static_cast<uint64_t>(std::max<Integer>(values[item], 0));
        }
        unsigned_values = widened.data();
    }
    base50_encode_values(unsigned_values, items, codes, flags);
    if constexpr (std::is_signed_v<Integer>) {
        for (size_t item = 0; item < items; ++item) {
            if (values[item] >= 0) continue;
            char text[24];
            const auto written = std::to_chars(text, text + sizeof text, values[item]);
            const bool encoded =
                EncodeOne({text, static_cast<size_t>(written.ptr - text)}, codes + item * BASE50_CODE_LENGTH);
            flags[item] = encoded ? 0 : 1;
        }
    }
}

template <typename Integer>
void EncodeIntegerColumn(const py::array& numbers, const SymbolTable& symbols, char32_t* out, unsigned char* flags) {
    const auto* values = static_cast<const Integer*>(numbers.data());
    const auto count = static_cast<size_t>(numbers.size());
    py::gil_scoped_release unlocked;
    const size_t step = kStepBytes / sizeof(uint64_t);
    std::vector<uint64_t> widened;
    std::vector<char> codes(step * BASE50_CODE_LENGTH);
    for (size_t first = 0; first < count; first += step) {
        const size_t items = std::min(step, count - first);
        EncodeValueStep(values + first, items, widened, codes.data(), flags + first);
        WidenCodes(codes.data(), items, BASE50_CODE_LENGTH, symbols, out + first * BASE50_CODE_LENGTH);
    }
}

// A column of integers of Unsigned's size, signed or not.
template <typename Unsigned>
void EncodeSizedColumn(bool is_signed, const py::array& numbers, const SymbolTable& symbols, char32_t* out,
                       unsigned char* flags) {
    is_signed ? EncodeIntegerColumn<std::make_signed_t<Unsigned>>(numbers, symbols, out, flags)
              : EncodeIntegerColumn<Unsigned>(numbers, symbols, out, flags);
}

py::tuple EncodeValues(const py::array& numbers, const SymbolTable& symbols) {
    const py::dtype dtype = numbers.dtype();
    const char kind = dtype.kind();
    if ((kind != 'i' && kind != 'u') || numbers.ndim() != 1 || !(numbers.flags() & py::array::c_style) ||
        !IsNative(dtype)) {
        throw py::type_error("expected a contiguous one-dimensional numpy array of integers in native byte order");
    }
    const auto count = static_cast<size_t>(numbers.size());
    py::array codes = NewCodes(count);
    py::array_t<bool> refused(static_cast<py::ssize_t>(count));
    auto* out = static_cast<char32_t*>(codes.mutable_data());
    unsigned char* flags = Flags(refused);
    const bool is_signed = kind == 'i';
    switch (dtype.itemsize()) {
    case 1: EncodeSizedColumn<uint8_t>(is_signed, numbers, symbols, out, flags); break;
    case 2: EncodeSizedColumn<uint16_t>(is_signed, numbers, symbols, out, flags); break;
    case 4: EncodeSizedColumn<uint32_t>(is_signed, numbers, symbols, out, flags); break;
    case 8: EncodeSizedColumn<uint64_t>(is_signed, numbers, symbols, out, flags); break;
    default: throw py::type_error("expected integers of 1, 2, 4 or 8 bytes");
    }
    return py::make_tuple(codes, refused);
}

}  // namespace

PYBIND11_MODULE(_native, module) {
    module.doc() = "base50's conversions, one item at a time and on numpy columns (use the base50 module)";
    const SymbolTable symbols = Windows1252Table();

    module.def("version", [] { return std::string(base50_version()); });
    module.def("kernel", [] { return std::string(base50_kernel()); });
    module.def("status_name",
               [](int status) { return std::string(base50_status_name(static_cast<base50_status>(status))); });
    module.def("message", &Message, "The library's message for an item refused with a status.");
    module.def("encode", &Encode, "Exact rules: a number's text to (status, code).");
    module.def("decode", &Decode, "Exact rules: a code to (status, value).");
    module.def("encode_number_text", &EncodeNumberText, "Total rules: any text to (status, code).");
    module.def("decode_code_text", &DecodeCodeText, "Total rules: any text to (status, number text).");
    module.def(
        "encode_values", [symbols](const py::array& numbers) { return EncodeValues(numbers, symbols); },
        "Integers to (codes as <U8, refused flags).");
    module.def(
        "encode_texts", [symbols](const py::array& numbers) { return EncodeTexts(numbers, symbols); },
        "Numbers' texts (S or U) to (codes as <U8, refused flags).");
    module.def("decode_texts", &DecodeTexts, "Codes (S or U) to (values as uint64, refused flags).");
}
