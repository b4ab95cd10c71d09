// SPDX-License-Identifier: MIT

package base50

// #include <base50/base50.h>
//
// static size_t message(base50_status status, _GoString_ item, char* out) {
//     return base50_message(status, _GoStringPtr(item), _GoStringLen(item), BASE50_UTF8, out, BASE50_MESSAGE_ROOM);
// }
import "C"

import "errors"

// The reasons the library refuses an item; errors.Is matches an *Error against them.
var (
	ErrNotANumber = errors.New("base50: not a decimal number")
	ErrNotACode   = errors.New("base50: not a code")
	ErrTooBig     = errors.New("base50: too big for 8 symbols")
	ErrOverflow   = errors.New("base50: floating point overflow")
)

// Error is an item the library refused, as strconv.NumError is a number strconv refused.
type Error struct {
	Status  string // the library's stable name for the reason: "not_a_number", "not_a_code", "too_big", "overflow"
	Message string // the library's message, quoting the item: "not a code: 'hz'"
	Index   int    // the item's position in the slice given to EncodeAll or DecodeAll; -1 for one item
	Err     error  // ErrNotANumber, ErrNotACode, ErrTooBig or ErrOverflow (nil for a status of none of them)
}

// Error gives the library's message, word for word.
func (e *Error) Error() string { return e.Message }

// Unwrap gives the sentinel, so that errors.Is(err, ErrNotACode) holds for a refused code.
func (e *Error) Unwrap() error { return e.Err }

// refusal is the one place a status the library gave becomes a Go error: its stable name, the
// library's message quoting the item, the item's index (-1 for one item) and its sentinel.
func refusal(status C.base50_status, item string, index int) error {
	var message [C.BASE50_MESSAGE_ROOM]C.char
	length := C.message(status, item, &message[0])
	return &Error{
		Status:  C.GoString(C.base50_status_name(status)),
		Message: C.GoStringN(&message[0], C.int(length)),
		Index:   index,
		Err:     sentinel(status),
	}
}

func sentinel(status C.base50_status) error {
	switch status {
	case C.BASE50_NOT_A_NUMBER:
		return ErrNotANumber
	case C.BASE50_NOT_A_CODE:
		return ErrNotACode
	case C.BASE50_TOO_BIG:
		return ErrTooBig
	case C.BASE50_OVERFLOW:
		return ErrOverflow
	}
	return nil
}
