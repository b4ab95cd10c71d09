// SPDX-License-Identifier: MIT

package base50_test

import (
	"errors"
	"math"
	"os"
	"strconv"
	"strings"
	"sync"
	"testing"

	base50 "github.com/base50/base50/go"
)

const codeValues = 39062500000000 // 50^8

// refusedWith reports how err differs from a refusal with the sentinel, message and index.
func refusedWith(err error, sentinel error, message string, index int) string {
	var refused *base50.Error
	switch {
	case !errors.As(err, &refused):
		return "no *base50.Error: " + strconv.Quote(strings.TrimSpace(errorText(err)))
	case !errors.Is(err, sentinel):
		return "not matched by " + sentinel.Error()
	case refused.Message != message || refused.Index != index:
		return "message " + strconv.Quote(refused.Message) + " index " + strconv.Itoa(refused.Index)
	}
	return ""
}

func errorText(err error) string {
	if err == nil {
		return "nil"
	}
	return err.Error()
}

// Go's own edges: the uint64 limits around 50^8, one at a time and in a slice.
func TestValueEdges(t *testing.T) {
	for _, row := range []struct {
		value   uint64
		code    string
		message string // the refusal's, when refused
	}{
		{0, "00000000", ""},
		{codeValues - 1, "}}}}}}}}", ""},
		{codeValues, "", "too big for 8 symbols: '39062500000000'"},
		{math.MaxUint64, "", "too big for 8 symbols: '18446744073709551615'"},
	} {
		code, err := base50.Encode(row.value)
		codes, errAll := base50.EncodeAll([]uint64{1, 2, row.value})
		if row.message == "" {
			if code != row.code || err != nil || errAll != nil || codes[2] != row.code {
				t.Errorf("%d: Encode %q, %v; EncodeAll %q, %v; want %q", row.value, code, err, codes, errAll, row.code)
			}
			value, err := base50.Decode(row.code)
			if value != row.value || err != nil {
				t.Errorf("Decode(%q) = %d, %v; want %d", row.code, value, err, row.value)
			}
			continue
		}
		if why := refusedWith(err, base50.ErrTooBig, row.message, -1); why != "" {
			t.Errorf("Encode(%d): %s", row.value, why)
		}
		if why := refusedWith(errAll, base50.ErrTooBig, row.message, 2); why != "" {
			t.Errorf("EncodeAll(..., %d): %s", row.value, why)
		}
	}
	// The codes of 50^8 and more: too big for a value, one past the largest uint64 too.
	for _, code := range []string{"100000000", strings.Repeat("}", 12)} {
		message := "too big for 8 symbols: '" + code + "'"
		if _, err := base50.Decode(code); refusedWith(err, base50.ErrTooBig, message, -1) != "" {
			t.Errorf("Decode(%q): %s", code, refusedWith(err, base50.ErrTooBig, message, -1))
		}
	}
}

// A Go string can hold any bytes: one that is not UTF-8 is refused (or gives the fixed result),
// never read as something else, alone and in a slice.
func TestInvalidUTF8(t *testing.T) {
	for _, text := range []string{"\xff", "000000H\xc5", "\x9c", "HZ\xab", "8\x80"} {
		want := "not a code: '" + strings.Map(func(r rune) rune {
			if r == '\uFFFD' {
				return '?'
			}
			return r
		}, strings.ToValidUTF8(text, "\uFFFD")) + "'"
		if _, err := base50.Decode(text); refusedWith(err, base50.ErrNotACode, want, -1) != "" {
			t.Errorf("Decode(%q): %s", text, refusedWith(err, base50.ErrNotACode, want, -1))
		}
		if _, err := base50.DecodeAll([]string{"HZ", text}); refusedWith(err, base50.ErrNotACode, want, 1) != "" {
			t.Errorf("DecodeAll(HZ, %q): %s", text, refusedWith(err, base50.ErrNotACode, want, 1))
		}
		if base50.IsCode(text) {
			t.Errorf("IsCode(%q) is true", text)
		}
		if _, err := base50.EncodeText(text); !errors.Is(err, base50.ErrNotANumber) {
			t.Errorf("EncodeText(%q): %v", text, err)
		}
		if code, err := base50.EncodeNumberText(text); code != "00000000" || err != nil {
			t.Errorf("EncodeNumberText(%q) = %q, %v", text, code, err)
		}
		if number, err := base50.DecodeCodeText(text); number != "-1" || err != nil {
			t.Errorf("DecodeCodeText(%q) = %q, %v", text, number, err)
		}
	}
}

// DecodeAll gives the library a column of slots, each ending at its first NUL: a code with a NUL
// inside and a code far longer than the others are still read whole, and a refusal's index
// counts from the slice's start.
func TestDecodeAllOddItems(t *testing.T) {
	long := strings.Repeat("0", 300) + "HZ"
	values, err := base50.DecodeAll([]string{"HZ", long, "0}", " œ« ", long, long, "1"})
	want := []uint64{885, 885, 49, 1996, 885, 885, 1}
	if err != nil || len(values) != len(want) {
		t.Fatalf("DecodeAll = %v, %v; want %v", values, err, want)
	}
	for i := range want {
		if values[i] != want[i] {
			t.Errorf("DecodeAll item %d = %d; want %d", i, values[i], want[i])
		}
	}
	for _, row := range []struct {
		codes    []string
		sentinel error
		message  string
		index    int
	}{
		{[]string{"HZ", "H\x00Z", "0"}, base50.ErrNotACode, "not a code: 'H?Z'", 1},
		{[]string{"HZ\x00"}, base50.ErrNotACode, "not a code: 'HZ?'", 0},
		{[]string{long, "HZ", long, "hz"}, base50.ErrNotACode, "not a code: 'hz'", 3},
		{[]string{"HZ", long + "0000000"}, base50.ErrTooBig, "too big for 8 symbols: '" + long[:40] + "'...", 1},
		{[]string{"", "HZ"}, base50.ErrNotACode, "not a code: ''", 0},
	} {
		if _, err := base50.DecodeAll(row.codes); refusedWith(err, row.sentinel, row.message, row.index) != "" {
			t.Errorf("DecodeAll(%q): %s", row.codes, refusedWith(err, row.sentinel, row.message, row.index))
		}
	}
	if values, err := base50.DecodeAll(nil); len(values) != 0 || err != nil {
		t.Errorf("DecodeAll(nil) = %v, %v", values, err)
	}
	if codes, err := base50.EncodeAll(nil); len(codes) != 0 || err != nil {
		t.Errorf("EncodeAll(nil) = %v, %v", codes, err)
	}
}

// sampleValues: every code's last two symbols, œ and « among them, and values across the range.
func sampleValues() []uint64 {
	var values []uint64
	for v := uint64(0); v < 2500; v++ {
		values = append(values, v, codeValues-1-v, v*15624999999+v)
	}
	return values
}

// The slice forms give what the single forms give, both ways.
func TestSlicesAgreeWithSingles(t *testing.T) {
	values := sampleValues()
	codes, err := base50.EncodeAll(values)
	if err != nil {
		t.Fatal(err)
	}
	for i, value := range values {
		if code, err := base50.Encode(value); code != codes[i] || err != nil {
			t.Fatalf("EncodeAll gave %q for %d, Encode %q, %v", codes[i], value, code, err)
		}
	}
	back, err := base50.DecodeAll(codes)
	if err != nil {
		t.Fatal(err)
	}
	for i, value := range values {
		if back[i] != value {
			t.Fatalf("DecodeAll(%q) = %d; want %d", codes[i], back[i], value)
		}
	}
}

// 64 goroutines at once, each converting its own values one at a time and as slices.
func TestGoroutines(t *testing.T) {
	values := sampleValues()
	want, err := base50.EncodeAll(values)
	if err != nil {
		t.Fatal(err)
	}
	start := make(chan struct{})
	var done sync.WaitGroup
	for g := 0; g < 64; g++ {
		done.Add(1)
		go func(g int) {
			defer done.Done()
			<-start
			for i := g; i < len(values); i += 64 {
				code, err := base50.Encode(values[i])
				value, errBack := base50.Decode(code)
				if code != want[i] || value != values[i] || err != nil || errBack != nil {
					t.Errorf("goroutine %d: %d gave %q and back %d (%v, %v)", g, values[i], code, value, err, errBack)
					return
				}
				if _, err := base50.Decode(strings.ToLower(code) + "x"); !errors.Is(err, base50.ErrNotACode) {
					t.Errorf("goroutine %d: Decode of a lowercase code gave %v", g, err)
					return
				}
			}
			codes, err := base50.EncodeAll(values[g:])
			back, errBack := base50.DecodeAll(codes)
			if err != nil || errBack != nil || codes[0] != want[g] || back[len(back)-1] != values[len(values)-1] {
				t.Errorf("goroutine %d: slices gave %v, %v", g, err, errBack)
			}
		}(g)
	}
	close(start)
	done.Wait()
}

// The library loaded is this tree's, and names its kernel.
func TestVersionAndKernel(t *testing.T) {
	version, err := os.ReadFile("../VERSION")
	if err != nil {
		t.Fatal(err)
	}
	if got := base50.Version(); got != strings.TrimSpace(string(version)) {
		t.Errorf("Version() = %q; want %q", got, strings.TrimSpace(string(version)))
	}
	switch kernel := base50.Kernel(); kernel {
	case "avx512", "avx2", "sse2", "neon", "plain":
	default:
		t.Errorf("Kernel() = %q", kernel)
	}
}
