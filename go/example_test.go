// SPDX-License-Identifier: MIT

package base50_test

import (
	"errors"
	"fmt"

	base50 "github.com/base50/base50/go"
)

func ExampleEncode() {
	code, err := base50.Encode(885)
	fmt.Println(code, err)
	_, err = base50.Encode(39062500000000)
	fmt.Println(err)
	// Output:
	// 000000HZ <nil>
	// too big for 8 symbols: '39062500000000'
}

func ExampleEncodeText() {
	code, err := base50.EncodeText(" 123456789 ")
	fmt.Println(code, err)
	_, err = base50.EncodeText("12a")
	fmt.Println(errors.Is(err, base50.ErrNotANumber), err)
	// Output:
	// 000J@WZœ <nil>
	// true not a decimal number: '12a'
}

func ExampleDecode() {
	value, err := base50.Decode("HZ")
	fmt.Println(value, err)
	_, err = base50.Decode("hz")
	fmt.Println(errors.Is(err, base50.ErrNotACode), err)
	// Output:
	// 885 <nil>
	// true not a code: 'hz'
}

func ExampleIsCode() {
	fmt.Println(base50.IsCode("000J@WZœ"), base50.IsCode("000000hz"), base50.IsCode("100000000"))
	// Output: true false false
}

func ExampleEncodeNumberText() {
	for _, text := range []string{"885", "12a", "39062500000885"} {
		code, _ := base50.EncodeNumberText(text)
		fmt.Println(code)
	}
	// Output:
	// 000000HZ
	// 00000000
	// 000000HZ
}

func ExampleDecodeCodeText() {
	for _, text := range []string{"000000HZ", "000000hz", "10000000000000000000000"} {
		number, _ := base50.DecodeCodeText(text)
		fmt.Printf("%q\n", number)
	}
	// Output:
	// "885"
	// "-1"
	// " 2.4E+0037"
}

func ExampleEncodeAll() {
	codes, err := base50.EncodeAll([]uint64{885, 1996, 49})
	fmt.Println(codes, err)
	_, err = base50.EncodeAll([]uint64{885, 39062500000000})
	var refused *base50.Error
	if errors.As(err, &refused) {
		fmt.Println(refused.Index, refused.Status, refused.Message)
	}
	// Output:
	// [000000HZ 000000œ« 0000000}] <nil>
	// 1 too_big too big for 8 symbols: '39062500000000'
}

func ExampleDecodeAll() {
	values, err := base50.DecodeAll([]string{"000000HZ", "œ«", " 0} "})
	fmt.Println(values, err)
	_, err = base50.DecodeAll([]string{"HZ", "H Z"})
	fmt.Println(err)
	// Output:
	// [885 1996 49] <nil>
	// not a code: 'H Z'
}

func ExampleError() {
	_, err := base50.Decode("000000hz")
	var refused *base50.Error
	if errors.As(err, &refused) {
		fmt.Printf("%s: %s (item %d)\n", refused.Status, refused.Message, refused.Index)
	}
	fmt.Println(errors.Is(err, base50.ErrNotACode), errors.Is(err, base50.ErrTooBig))
	// Output:
	// not_a_code: not a code: '000000hz' (item -1)
	// true false
}

func ExampleVersion() {
	fmt.Println("base50", base50.Version())
}

func ExampleKernel() {
	fmt.Println("columns convert with the", base50.Kernel(), "kernel")
}
