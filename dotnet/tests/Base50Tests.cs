// SPDX-License-Identifier: MIT
// The binding on the real library: every case of the conformance file that its functions offer,
// the edges of .NET's integers and strings, columns and their refusals, and threads at once.
//   mono Base50Tests.exe conformance.jsonl VERSION
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Text;
using System.Threading;
using Base50;

static class Base50Tests
{
    const ulong Values = 39062500000000; // 50^8, the first value with no code
    static int passed, failed;

    static int Main(string[] args)
    {
        Conformance(args[0]);
        LibraryFacts(File.ReadAllText(args[1]).Trim());
        IntegerEdges();
        LoneSurrogates();
        Columns();
        NullArguments();
        Threads();
        Console.WriteLine(passed + " passed, " + failed + " failed");
        return failed == 0 ? 0 : 1;
    }

    static void Check(string what, string expected, string actual)
    {
        if (expected == actual)
        {
            passed++;
            return;
        }
        failed++;
        Console.WriteLine("FAIL " + what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }

    // A call's result, or its exception as its kind, status, index and message.
    static string Outcome<T>(Func<T> call)
    {
        try
        {
            T result = call();
            var items = result as System.Collections.IEnumerable;
            return "= " + (items != null && !(result is string) ? string.Join(",", items.Cast<object>()) : result.ToString());
        }
        catch (Base50FormatException e)
        {
            return Refused("FormatException", e.StatusName, e.Index, e.Message);
        }
        catch (Base50OverflowException e)
        {
            return Refused("OverflowException", e.StatusName, e.Index, e.Message);
        }
        catch (Exception e)
        {
            return e.GetType().Name + ": " + e.Message;
        }
    }

    static string Refused(string kind, string status, int? index, string message)
    {
        return kind + " " + status + (index.HasValue ? " at " + index : "") + ": " + message;
    }

    static string Expected(Dictionary<string, object> row, int? index)
    {
        if (row.ContainsKey("result"))
            return "= " + row["result"];
        string status = (string)row["status"];
        string kind = status == "not_a_number" || status == "not_a_code" ? "FormatException" : "OverflowException";
        return Refused(kind, status, index, (string)row["message"]);
    }

    // The file's inputs are a value, a text, or a text as runs of [piece, times].
    static object Input(object input)
    {
        var runs = input as List<object>;
        if (runs == null)
            return input;
        var text = new StringBuilder();
        foreach (List<object> run in runs)
            text.Insert(text.Length, (string)run[0], (int)(ulong)run[1]);
        return text.ToString();
    }

    // Every UTF-8 case; the Windows-1252 ones are for byte interfaces (strings here are .NET's).
    static void Conformance(string path)
    {
        int taken = 0, left = 0;
        foreach (string line in File.ReadLines(path).Where(l => l.Trim().Length > 0))
        {
            var row = (Dictionary<string, object>)Json.Parse(line);
            if ((string)row["encoding"] != "utf-8")
            {
                left++;
                continue;
            }
            taken++;
            object input = Input(row["input"]);
            string what = row["rules"] + " " + row["direction"] + " " + line.Substring(0, Math.Min(line.Length, 120));
            string key = row["rules"] + " " + row["direction"];
            switch (key)
            {
            case "exact encode":
                if (input is ulong)
                {
                    ulong value = (ulong)input;
                    Check(what, Expected(row, null), Outcome(() => Base50Converter.Encode(value)));
                    Check(what + " as long", Expected(row, null), Outcome(() => Base50Converter.Encode((long)value)));
                    Check(what + " in a column", ColumnExpected(row, "000000HZ"),
                          Outcome(() => Base50Converter.Encode(new ulong[] { 885, value })));
                }
                else
                {
                    Check(what, Expected(row, null), Outcome(() => Base50Converter.Encode((string)input)));
                }
                break;
            case "exact decode":
                string code = (string)input;
                Check(what, Expected(row, null), Outcome(() => Base50Converter.Decode(code)));
                Check(what + " in a column", ColumnExpected(row, "885"),
                      Outcome(() => Base50Converter.Decode(new[] { "HZ", code })));
                ulong decoded;
                bool ok = Base50Converter.TryDecode(code, out decoded);
                Check(what + " TryDecode", Expected(row, null).StartsWith("= ") ? Expected(row, null) : "false 0",
                      ok ? "= " + decoded : "false " + decoded);
                Check(what + " IsCode", row.ContainsKey("result").ToString(), Base50Converter.IsCode(code).ToString());
                break;
            case "total encode":
                Check(what, Expected(row, null), Outcome(() => Base50Converter.EncodeNumberText((string)input)));
                break;
            case "total decode":
                Check(what, Expected(row, null), Outcome(() => Base50Converter.DecodeCodeText((string)input)));
                break;
            default:
                Check(what, "a known kind of case", key);
                break;
            }
        }
        Check("conformance: UTF-8 cases found", "True", (taken > 100).ToString());
        Console.WriteLine("conformance: " + taken + " cases taken, " + left + " Windows-1252 cases left to byte interfaces");
    }

    // A row's outcome as the second item of a column whose first gives `first`.
    static string ColumnExpected(Dictionary<string, object> row, string first)
    {
        return row.ContainsKey("result") ? "= " + first + "," + row["result"] : Expected(row, 1);
    }

    static void LibraryFacts(string version)
    {
        Check("Version is the project's", version, Base50Converter.Version);
        Check("Kernel is one of the library's", "True",
              new[] { "avx512", "avx2", "sse2", "neon", "plain" }.Contains(Base50Converter.Kernel).ToString());
    }

    static void IntegerEdges()
    {
        var cases = new[] {
            new { Value = long.MinValue, Expected = "FormatException not_a_number: not a decimal number: '-9223372036854775808'" },
            new { Value = -1L, Expected = "FormatException not_a_number: not a decimal number: '-1'" },
            new { Value = 0L, Expected = "= 00000000" },
            new { Value = (long)Values - 1, Expected = "= }}}}}}}}" },
            new { Value = (long)Values, Expected = "OverflowException too_big: too big for 8 symbols: '39062500000000'" },
            new { Value = long.MaxValue, Expected = "OverflowException too_big: too big for 8 symbols: '9223372036854775807'" },
        };
        foreach (var c in cases)
            Check("Encode((long)" + c.Value + ")", c.Expected, Outcome(() => Base50Converter.Encode(c.Value)));
        Check("Encode(ulong.MaxValue)", "OverflowException too_big: too big for 8 symbols: '18446744073709551615'",
              Outcome(() => Base50Converter.Encode(ulong.MaxValue)));
        Check("Encode(885UL)", "= 000000HZ", Outcome(() => Base50Converter.Encode(885UL)));
        Check("Decode(50^8 - 1)", "= " + (Values - 1), Outcome(() => Base50Converter.Decode("}}}}}}}}")));
        Check("the refusals are .NET's own kinds", "True",
              (Catch(() => Base50Converter.Decode("hz")) is FormatException &&
               Catch(() => Base50Converter.Encode(ulong.MaxValue)) is OverflowException).ToString());
    }

    static Exception Catch(Action call)
    {
        try
        {
            call();
            return null;
        }
        catch (Exception e)
        {
            return e;
        }
    }

    // A string with no UTF-8 is refused, never changed into one: '?' in the message stands for the surrogate.
    static void LoneSurrogates()
    {
        Check("Encode lone high surrogate", "FormatException not_a_number: not a decimal number: '12?'",
              Outcome(() => Base50Converter.Encode("12\uD800")));
        Check("Decode lone low surrogate", "FormatException not_a_code: not a code: 'H?Z'",
              Outcome(() => Base50Converter.Decode("H\uDC00Z")));
        Check("Decode reversed pair", "FormatException not_a_code: not a code: '??'",
              Outcome(() => Base50Converter.Decode("\uDE00\uD83D")));
        Check("Decode a surrogate after a pair", "FormatException not_a_code: not a code: 'H\U0001F600?'",
              Outcome(() => Base50Converter.Decode("H\U0001F600\uD800")));
        ulong value;
        Check("TryDecode lone surrogate", "False 0", Base50Converter.TryDecode("HZ\uD800", out value) + " " + value);
        Check("IsCode lone surrogate", "False", Base50Converter.IsCode("\uD800").ToString());
        Check("EncodeNumberText lone surrogate", "= 00000000", Outcome(() => Base50Converter.EncodeNumberText("885\uD800")));
        Check("DecodeCodeText lone surrogate", "= -1", Outcome(() => Base50Converter.DecodeCodeText("HZ\uDFFF")));
        Check("a column with a lone surrogate", "FormatException not_a_code at 1: not a code: 'HZ?'",
              Outcome(() => Base50Converter.Decode(new[] { "HZ", "HZ\uD800", "hz" })));
    }

    static void Columns()
    {
        Check("Encode column refused", "OverflowException too_big at 2: too big for 8 symbols: '39062500000000'",
              Outcome(() => Base50Converter.Encode(new ulong[] { 0, Values - 1, Values, ulong.MaxValue })));
        Check("Encode empty column", "= ", Outcome(() => Base50Converter.Encode(new ulong[0])));
        Check("Decode empty column", "= ", Outcome(() => Base50Converter.Decode(new string[0])));
        Check("Decode column refused", "FormatException not_a_code at 2: not a code: 'hz'",
              Outcome(() => Base50Converter.Decode(new[] { "HZ", "0", "hz", "100000000" })));
        Check("Decode column too big", "OverflowException too_big at 3: too big for 8 symbols: '100000000'",
              Outcome(() => Base50Converter.Decode(new[] { "HZ", "0", "1", "100000000" })));
        // A NUL would end a slot: the item is refused where it stands, after any refused before it.
        Check("a NUL in a column", "FormatException not_a_code at 1: not a code: 'HZ?'",
              Outcome(() => Base50Converter.Decode(new[] { "HZ", "HZ\0", "hz" })));
        Check("a refusal before a NUL", "FormatException not_a_code at 0: not a code: 'hz'",
              Outcome(() => Base50Converter.Decode(new[] { "hz", "HZ\0" })));
        Check("a refusal after a long item", "FormatException not_a_code at 2: not a code: 'hz'",
              Outcome(() => Base50Converter.Decode(new[] { "HZ", new string('0', 300) + "HZ", "hz" })));
        // Items of every kind: each as Decode gives it alone.
        string[] codes = { "HZ", " 000J@WZœ\t", "œ«", new string('0', 100) + "}", "0", "«", "}}}}}}}}", "  1  " };
        Check("a mixed column", string.Join(",", codes.Select(c => Base50Converter.Decode(c))),
              string.Join(",", Base50Converter.Decode(codes)));
        ulong[] values = { 0, 885, 1996, 123456789, Values - 1, 49, 50 };
        Check("Encode column", string.Join(",", values.Select(v => Base50Converter.Encode(v))),
              string.Join(",", Base50Converter.Encode(values)));
        Check("a column there and back", string.Join(",", values), string.Join(",", Base50Converter.Decode(Base50Converter.Encode(values))));
    }

    static void NullArguments()
    {
        var calls = new Dictionary<string, Action> {
            { "Encode(string)", () => Base50Converter.Encode((string)null) },
            { "Decode(string)", () => Base50Converter.Decode((string)null) },
            { "EncodeNumberText", () => Base50Converter.EncodeNumberText(null) },
            { "DecodeCodeText", () => Base50Converter.DecodeCodeText(null) },
            { "Encode(ulong[])", () => Base50Converter.Encode((ulong[])null) },
            { "Decode(string[])", () => Base50Converter.Decode((string[])null) },
            { "Decode(string[]) with a null item", () => Base50Converter.Decode(new[] { "HZ", null }) },
        };
        foreach (var call in calls)
            Check(call.Key + " of null", "ArgumentNullException", (Catch(call.Value) ?? new Exception()).GetType().Name);
        ulong value;
        Check("TryDecode(null)", "False", Base50Converter.TryDecode(null, out value).ToString());
    }

    // Eight threads convert at once, each its own values both ways, scalar and column: each must get
    // what one thread alone gets.
    static void Threads()
    {
        const int threads = 8, count = 20000;
        var expected = new string[threads];
        var actual = new string[threads];
        Func<int, string> work = t => {
            var values = Enumerable.Range(0, count).Select(i => (ulong)t * 4882812499999UL + (ulong)i * 7919UL).ToArray();
            string[] codes = Base50Converter.Encode(values);
            ulong[] back = Base50Converter.Decode(codes);
            var scalar = new StringBuilder();
            foreach (ulong v in values)
                scalar.Append(Base50Converter.Decode(Base50Converter.Encode(v))).Append(' ');
            return string.Join(",", codes) + "|" + string.Join(",", back) + "|" + scalar;
        };
        for (int t = 0; t < threads; t++)
            expected[t] = work(t);
        using (var start = new Barrier(threads))
        {
            var running = Enumerable.Range(0, threads).Select(t => new Thread(() => {
                start.SignalAndWait();
                actual[t] = work(t);
            })).ToList();
            running.ForEach(thread => thread.Start());
            running.ForEach(thread => thread.Join());
        }
        for (int t = 0; t < threads; t++)
            Check("thread " + t + " of " + threads + " at once", expected[t], actual[t]);
    }
}
