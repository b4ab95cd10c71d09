// SPDX-License-Identifier: MIT

package base50_test

import (
	"math/rand"
	"strconv"
	"sync"
	"syscall"
	"testing"
	"time"

	base50 "github.com/base50/base50/go"
)

// A column of 10 million values below 50^8, their codes and their base-36 texts, made once.
const benchValues = 10_000_000

type benchColumn struct {
	values []uint64
	codes  []string
	base36 []string
}

var (
	benchOnce sync.Once
	bench     benchColumn
)

func column(b *testing.B) benchColumn {
	benchOnce.Do(func() {
		random := rand.New(rand.NewSource(50))
		bench.values = make([]uint64, benchValues)
		bench.base36 = make([]string, benchValues)
		for i := range bench.values {
			bench.values[i] = uint64(random.Int63n(codeValues))
			bench.base36[i] = strconv.FormatUint(bench.values[i], 36)
		}
		var err error
		if bench.codes, err = base50.EncodeAll(bench.values); err != nil {
			b.Fatal(err)
		}
	})
	b.ResetTimer()
	return bench
}

// perValue times the loop and reports its wall time and the process's processor time (garbage
// collection's included) per value of the column: on a busy machine the second is the steadier.
func perValue(b *testing.B, convert func()) {
	started, startedCPU := time.Now(), processorTime(b)
	for n := 0; n < b.N; n++ {
		convert()
	}
	values := float64(b.N * benchValues)
	b.ReportMetric(float64(time.Since(started).Nanoseconds())/values, "ns/value")
	b.ReportMetric(float64((processorTime(b)-startedCPU).Nanoseconds())/values, "cpu-ns/value")
}

func processorTime(b *testing.B) time.Duration {
	var usage syscall.Rusage
	if err := syscall.Getrusage(syscall.RUSAGE_SELF, &usage); err != nil {
		b.Fatal(err)
	}
	return time.Duration(usage.Utime.Nano() + usage.Stime.Nano())
}

func BenchmarkEncode(b *testing.B) {
	c := column(b)
	codes := make([]string, benchValues)
	perValue(b, func() {
		for i, value := range c.values {
			code, err := base50.Encode(value)
			if err != nil {
				b.Fatal(err)
			}
			codes[i] = code
		}
	})
}

func BenchmarkEncodeAll(b *testing.B) {
	c := column(b)
	perValue(b, func() {
		if _, err := base50.EncodeAll(c.values); err != nil {
			b.Fatal(err)
		}
	})
}

func BenchmarkFormatUint36(b *testing.B) {
	c := column(b)
	texts := make([]string, benchValues)
	perValue(b, func() {
		for i, value := range c.values {
			texts[i] = strconv.FormatUint(value, 36)
		}
	})
}

func BenchmarkDecode(b *testing.B) {
	c := column(b)
	values := make([]uint64, benchValues)
	perValue(b, func() {
		for i, code := range c.codes {
			value, err := base50.Decode(code)
			if err != nil {
				b.Fatal(err)
			}
			values[i] = value
		}
	})
}

func BenchmarkDecodeAll(b *testing.B) {
	c := column(b)
	perValue(b, func() {
		if _, err := base50.DecodeAll(c.codes); err != nil {
			b.Fatal(err)
		}
	})
}

func BenchmarkParseUint36(b *testing.B) {
	c := column(b)
	values := make([]uint64, benchValues)
	perValue(b, func() {
		for i, text := range c.base36 {
			value, err := strconv.ParseUint(text, 36, 64)
			if err != nil {
				b.Fatal(err)
			}
			values[i] = value
		}
	})
}
