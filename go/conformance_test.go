// SPDX-License-Identifier: MIT

package base50_test

import (
	"bufio"
	"bytes"
	"encoding/json"
	"errors"
	"os"
	"strconv"
	"strings"
	"testing"

	base50 "github.com/base50/base50/go"
)

// The cases every front end of the library passes, one JSON object a line.
const conformanceFile = "../conversion/tests/conformance.jsonl"

type conformanceCase struct {
	Line      int
	Rules     string          `json:"rules"`     // "exact" or "total"
	Direction string          `json:"direction"` // "encode" or "decode"
	Encoding  string          `json:"encoding"`  // "utf-8" or "windows-1252"
	Input     json.RawMessage `json:"input"`     // a number, a text, or [[piece, times], ...]
	Result    string          `json:"result"`
	Status    string          `json:"status"` // empty when the item converts
	Message   string          `json:"message"`
}

func readConformance(t *testing.T) []conformanceCase {
	t.Helper()
	file, err := os.Open(conformanceFile)
	if err != nil {
		t.Fatal(err)
	}
	defer file.Close()
	var cases []conformanceCase
	scanner := bufio.NewScanner(file)
	scanner.Buffer(nil, 1<<20)
	for line := 1; scanner.Scan(); line++ {
		if len(bytes.TrimSpace(scanner.Bytes())) == 0 {
			continue
		}
		c := conformanceCase{Line: line}
		if err := json.Unmarshal(scanner.Bytes(), &c); err != nil {
			t.Fatalf("%s:%d: %v", conformanceFile, line, err)
		}
		cases = append(cases, c)
	}
	if err := scanner.Err(); err != nil {
		t.Fatal(err)
	}
	return cases
}

// inputText is a case's input as text: a number's digits, a text, or its pieces repeated.
func inputText(t *testing.T, c conformanceCase) string {
	t.Helper()
	var text string
	if json.Unmarshal(c.Input, &text) == nil {
		return text
	}
	var raw [][2]json.RawMessage
	if json.Unmarshal(c.Input, &raw) == nil {
		var b strings.Builder
		for _, pair := range raw {
			var piece string
			var times int
			if json.Unmarshal(pair[0], &piece) != nil || json.Unmarshal(pair[1], &times) != nil {
				t.Fatalf("line %d: input %s", c.Line, c.Input)
			}
			b.WriteString(strings.Repeat(piece, times))
		}
		return b.String()
	}
	return string(c.Input) // a JSON number's digits, exact at any size
}

var sentinels = map[string]error{
	"not_a_number": base50.ErrNotANumber,
	"not_a_code":   base50.ErrNotACode,
	"too_big":      base50.ErrTooBig,
	"overflow":     base50.ErrOverflow,
}

// checkRefusal checks that err is the case's refusal, its Index being index.
func checkRefusal(t *testing.T, c conformanceCase, call string, err error, index int) {
	t.Helper()
	var refused *base50.Error
	if !errors.As(err, &refused) {
		t.Errorf("line %d: %s gave %v, not the refusal %s", c.Line, call, err, c.Status)
		return
	}
	if refused.Status != c.Status || refused.Message != c.Message || refused.Error() != c.Message ||
		refused.Index != index {
		t.Errorf("line %d: %s refused with %q, %q (Error %q), index %d; want %q, %q, index %d",
			c.Line, call, refused.Status, refused.Message, refused.Error(), refused.Index, c.Status, c.Message, index)
	}
	if !errors.Is(err, sentinels[c.Status]) {
		t.Errorf("line %d: %s: errors.Is(%v, the %s sentinel) is false", c.Line, call, err, c.Status)
	}
}

// checkText checks a function's result against a case, refused or not.
func checkText(t *testing.T, c conformanceCase, call string, got string, err error) {
	t.Helper()
	switch {
	case c.Status != "":
		checkRefusal(t, c, call, err, -1)
	case err != nil:
		t.Errorf("line %d: %s refused: %v; want %q", c.Line, call, err, c.Result)
	case got != c.Result:
		t.Errorf("line %d: %s = %q; want %q", c.Line, call, got, c.Result)
	}
}

// Every UTF-8 case of the file, through each function that takes it: the text forms, the value
// forms where the input or result is a uint64, and the slice forms with the case's item second.
func TestConformance(t *testing.T) {
	ran := map[string]int{}
	for _, c := range readConformance(t) {
		if c.Encoding != "utf-8" { // a Go string is UTF-8
			continue
		}
		text := inputText(t, c)
		_, isNumber := strconv.ParseUint(string(c.Input), 10, 64)
		switch c.Rules + " " + c.Direction {
		case "exact encode":
			if isNumber == nil {
				value, _ := strconv.ParseUint(text, 10, 64)
				code, err := base50.Encode(value)
				checkText(t, c, "Encode("+text+")", code, err)
				codes, err := base50.EncodeAll([]uint64{885, value})
				checkSlice(t, c, "EncodeAll", codes, err)
				ran["Encode"]++
			} else {
				code, err := base50.EncodeText(text)
				checkText(t, c, "EncodeText", code, err)
				ran["EncodeText"]++
			}
		case "exact decode":
			value, err := base50.Decode(text)
			checkText(t, c, "Decode", strconv.FormatUint(value, 10), err)
			if base50.IsCode(text) != (c.Status == "") {
				t.Errorf("line %d: IsCode(%q) = %v", c.Line, text, !(c.Status == ""))
			}
			values, err := base50.DecodeAll([]string{"HZ", text})
			var numbers []string
			for _, value := range values {
				numbers = append(numbers, strconv.FormatUint(value, 10))
			}
			checkSlice(t, c, "DecodeAll", numbers, err)
			ran["Decode"]++
		case "total encode":
			code, err := base50.EncodeNumberText(text)
			checkText(t, c, "EncodeNumberText", code, err)
			ran["EncodeNumberText"]++
		case "total decode":
			number, err := base50.DecodeCodeText(text)
			checkText(t, c, "DecodeCodeText", number, err)
			ran["DecodeCodeText"]++
		default:
			t.Fatalf("line %d: rules %q, direction %q", c.Line, c.Rules, c.Direction)
		}
	}
	for _, function := range []string{"Encode", "EncodeText", "Decode", "EncodeNumberText", "DecodeCodeText"} {
		if ran[function] == 0 {
			t.Errorf("no case of the file ran %s", function)
		}
	}
	t.Logf("cases run: %v", ran)
}

// checkSlice checks the slice form's result for a case given as the second item after one that
// converts to "000000HZ" or 885.
func checkSlice(t *testing.T, c conformanceCase, call string, got []string, err error) {
	t.Helper()
	if c.Status != "" {
		checkRefusal(t, c, call, err, 1)
		return
	}
	if err != nil || len(got) != 2 || (got[0] != "000000HZ" && got[0] != "885") || got[1] != c.Result {
		t.Errorf("line %d: %s = %q, %v; want the second %q", c.Line, call, got, err, c.Result)
	}
}
