// SPDX-License-Identifier: MIT

// Package base50 converts whole numbers to 8-symbol base-50 codes and back, on the system's
// base50 library (libbase50, found through pkg-config).
//
// A code is written with 50 symbols, 0-9, A-Z and !@#œ-$%_()«&{}: 885 is "000000HZ". Encode
// writes every value below 50^8 (39062500000000) as a code of 8 symbols; Decode reads a code of
// any length back. Texts are UTF-8, where œ and « are two bytes each; a text that is not valid
// UTF-8 is refused, never changed.
//
// An item the library refuses gives an *Error carrying the library's message, which errors.Is
// matches against ErrNotANumber, ErrNotACode, ErrTooBig or ErrOverflow. Every function is safe
// to call from many goroutines at once.
package base50

// #cgo pkg-config: base50
// #include <base50/base50.h>
//
// // One item's result with its text: room for a code or a number's decimal text.
// typedef struct text_result {
//     base50_result result;
//     char text[BASE50_CODE_ROOM > BASE50_NUMBER_ROOM ? BASE50_CODE_ROOM : BASE50_NUMBER_ROOM];
// } text_result;
//
// typedef struct value_result {
//     base50_result result;
//     uint64_t value;
// } value_result;
//
// // Results come back by value and texts go in as Go strings, so C never holds a Go pointer.
// static text_result encode_value(uint64_t value, base50_encoding encoding) {
//     text_result r;
//     r.result = base50_encode_value(value, encoding, r.text);
//     return r;
// }
// static text_result encode_text(_GoString_ number) {
//     text_result r;
//     r.result = base50_encode(_GoStringPtr(number), _GoStringLen(number), BASE50_UTF8, r.text);
//     return r;
// }
// static value_result decode_value(_GoString_ code, base50_encoding encoding) {
//     value_result r = {{BASE50_OK, 0}, 0};
//     r.result = base50_decode_value(_GoStringPtr(code), _GoStringLen(code), encoding, &r.value);
//     return r;
// }
// static text_result encode_number_text(_GoString_ text) {
//     text_result r;
//     r.result = base50_encode_number_text(_GoStringPtr(text), _GoStringLen(text), BASE50_UTF8, r.text);
//     return r;
// }
// static text_result decode_code_text(_GoString_ text) {
//     text_result r;
//     r.result = base50_decode_code_text(_GoStringPtr(text), _GoStringLen(text), BASE50_UTF8, r.text);
//     return r;
// }
import "C"

import (
	"encoding/binary"
	"strconv"
	"strings"
	"unsafe"
)

// Encode gives the code of a value below 50^8; a larger one is refused with ErrTooBig.
func Encode(value uint64) (string, error) {
	r := C.encode_value(C.uint64_t(value), C.BASE50_UTF8)
	if r.result.status != C.BASE50_OK {
		return "", refusal(r.result.status, strconv.FormatUint(value, 10), -1)
	}
	return textOf(&r), nil
}

// EncodeText gives the code of a number's decimal text: one or more digits, spaces and tabs
// around allowed, with a value below 50^8. Other text is refused with ErrNotANumber, a larger
// value with ErrTooBig.
func EncodeText(number string) (string, error) {
	r := C.encode_text(number)
	if r.result.status != C.BASE50_OK {
		return "", refusal(r.result.status, number, -1)
	}
	return textOf(&r), nil
}

// Decode gives the value of a code of any length: one or more symbols, spaces and tabs around
// allowed. Other text (lowercase letters among it) is refused with ErrNotACode, a code of 50^8
// or more with ErrTooBig.
func Decode(code string) (uint64, error) {
	r := C.decode_value(code, C.BASE50_UTF8)
	if r.result.status != C.BASE50_OK {
		return 0, refusal(r.result.status, code, -1)
	}
	return uint64(r.value), nil
}

// IsCode tells whether Decode takes the text.
func IsCode(text string) bool {
	return C.decode_value(text, C.BASE50_UTF8).result.status == C.BASE50_OK
}

// EncodeNumberText converts any text to a code, as the converter window does: text that is not
// a number gives "00000000", and a number of 50^8 or more keeps its last 8 symbols (it is
// rounded as a double first). Only a number past the largest double is refused, with
// ErrOverflow.
func EncodeNumberText(text string) (string, error) {
	r := C.encode_number_text(text)
	if r.result.status != C.BASE50_OK {
		return "", refusal(r.result.status, text, -1)
	}
	return textOf(&r), nil
}

// DecodeCodeText converts any text to a number's decimal text, as the converter window does:
// text that is not a code gives "-1", and a long code's value is rounded as a double and
// written as the window writes it (" 2.4E+0037"). Only a value past the largest double is
// refused, with ErrOverflow.
func DecodeCodeText(text string) (string, error) {
	r := C.decode_code_text(text)
	if r.result.status != C.BASE50_OK {
		return "", refusal(r.result.status, text, -1)
	}
	return textOf(&r), nil
}

// Version gives the version of the library loaded, "MAJOR.MINOR.PATCH".
func Version() string { return C.GoString(C.base50_version()) }

// Kernel gives the name of the kernel EncodeAll and DecodeAll run on this processor: "avx512",
// "avx2", "sse2", "neon" or "plain" (BASE50_KERNEL in the environment picks one the processor has).
func Kernel() string { return C.GoString(C.base50_kernel()) }

func textOf(r *C.text_result) string {
	return C.GoStringN(&r.text[0], C.int(r.result.length))
}

// EncodeAll gives the codes of values, converted in one call of the library. The first value
// of 50^8 or more is refused with ErrTooBig, its *Error carrying its index.
func EncodeAll(values []uint64) ([]string, error) {
	if len(values) == 0 {
		return []string{}, nil
	}
	// The library writes each code as 8 bytes of Windows-1252; a Go string is UTF-8.
	codes := make([]byte, len(values)*C.BASE50_CODE_LENGTH)
	r := C.base50_encode_values((*C.uint64_t)(unsafe.Pointer(&values[0])), C.size_t(len(values)),
		(*C.char)(unsafe.Pointer(&codes[0])), nil)
	if r.status != C.BASE50_OK {
		return nil, refusal(r.status, strconv.FormatUint(values[r.index], 10), int(r.index))
	}
	return utf8Codes(codes, len(values)), nil
}

// utf8Codes splits codes of 8 Windows-1252 bytes into UTF-8 strings, all cut from one string.
func utf8Codes(codes []byte, count int) []string {
	spelling := windows1252InUTF8
	size := 0
	for _, b := range codes {
		size += len(spelling[b])
	}
	text := make([]byte, size)
	at := 0
	for i := 0; i < count; i++ {
		code := codes[i*C.BASE50_CODE_LENGTH : (i+1)*C.BASE50_CODE_LENGTH]
		if binary.LittleEndian.Uint64(code)&asciiMask == 0 {
			at += copy(text[at:], code)
			continue
		}
		for _, b := range code {
			at += copy(text[at:], spelling[b])
		}
	}
	all := string(text)
	result := make([]string, count)
	at = 0
	for i := range result {
		length := 0
		for _, b := range codes[i*C.BASE50_CODE_LENGTH : (i+1)*C.BASE50_CODE_LENGTH] {
			length += len(spelling[b])
		}
		result[i] = all[at : at+length]
		at += length
	}
	return result
}

// asciiMask has the high bit of each of a code's 8 bytes: none is set in a code of ASCII symbols.
const asciiMask = 0x8080808080808080

// DecodeAll gives the values of codes, converted in one call of the library (a code with a NUL
// byte in it, or of more than 32 bytes, in a call of its own). The first code refused gives its
// *Error, carrying its index.
func DecodeAll(codes []string) ([]uint64, error) {
	values := make([]uint64, len(codes))
	// The library reads codes from slots of one width, each ending at its first NUL. A code with
	// a NUL in it, or one much longer than the others (whose width every slot would take), is
	// given to the library alone; in the common case all of them go in one call.
	for start := 0; start < len(codes); {
		end := start
		for end < len(codes) && fitsSlot(codes[end]) {
			end++
		}
		if end > start {
			if err := decodeSlots(codes[start:end], values[start:end], start); err != nil {
				return nil, err
			}
		}
		if end < len(codes) {
			r := C.decode_value(codes[end], C.BASE50_UTF8)
			if r.result.status != C.BASE50_OK {
				return nil, refusal(r.result.status, codes[end], end)
			}
			values[end] = uint64(r.value)
			end++
		}
		start = end
	}
	return values, nil
}

// slotWidthLimit is the widest slot DecodeAll makes: room for any code of 8 symbols with
// blanks around it, without letting one long text multiply the memory a column takes.
const slotWidthLimit = 32

func fitsSlot(code string) bool {
	return len(code) <= slotWidthLimit && strings.IndexByte(code, 0) < 0
}

// decodeSlots decodes codes that fit slots in one call; first is the index of codes[0] in the
// caller's slice.
func decodeSlots(codes []string, values []uint64, first int) error {
	width := 1
	for _, code := range codes {
		if len(code) > width {
			width = len(code)
		}
	}
	slots := make([]byte, len(codes)*width)
	for i, code := range codes {
		copy(slots[i*width:], code)
	}
	r := C.base50_decode_texts((*C.char)(unsafe.Pointer(&slots[0])), C.size_t(width), C.size_t(len(codes)),
		C.BASE50_UTF8, (*C.uint64_t)(unsafe.Pointer(&values[0])), nil)
	if r.status != C.BASE50_OK {
		return refusal(r.status, codes[r.index], first+int(r.index))
	}
	return nil
}

// windows1252InUTF8 is each byte of a Windows-1252 code spelled in UTF-8, as the library
// spells the symbol it stands for in each encoding: a table made once, read only after.
var windows1252InUTF8 = spellingsFromLibrary()

func spellingsFromLibrary() *[256]string {
	var table [256]string
	for b := range table {
		symbol := C.decode_value(string([]byte{byte(b)}), C.BASE50_WINDOWS_1252)
		if symbol.result.status != C.BASE50_OK {
			continue
		}
		code := C.encode_value(symbol.value, C.BASE50_UTF8)
		table[b] = textOf(&code)[C.BASE50_CODE_LENGTH-1:] // after the seven leading "0"
	}
	return &table
}
