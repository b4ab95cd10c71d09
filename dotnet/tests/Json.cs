// SPDX-License-Identifier: MIT
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Just enough JSON for the conformance file's lines: objects, arrays, strings, whole numbers.
static class Json
{
    public static object Parse(string text)
    {
        int at = 0;
        object value = Value(text, ref at);
        Blanks(text, ref at);
        if (at != text.Length)
            throw new FormatException("JSON: more after the value at " + at);
        return value;
    }

    static object Value(string text, ref int at)
    {
        Blanks(text, ref at);
        char c = text[at];
        if (c == '{')
        {
            var members = new Dictionary<string, object>();
            at++;
            while (Next(text, ref at) != '}')
            {
                string name = (string)Value(text, ref at);
                Expect(text, ref at, ':');
                members[name] = Value(text, ref at);
                if (Next(text, ref at) == ',')
                    at++;
            }
            at++;
            return members;
        }
        if (c == '[')
        {
            var items = new List<object>();
            at++;
            while (Next(text, ref at) != ']')
            {
                items.Add(Value(text, ref at));
                if (Next(text, ref at) == ',')
                    at++;
            }
            at++;
            return items;
        }
        if (c == '"')
            return String(text, ref at);
        int start = at;
        while (at < text.Length && (char.IsDigit(text[at]) || text[at] == '-'))
            at++;
        if (start == at)
            throw new FormatException("JSON: unexpected '" + c + "' at " + at);
        return ulong.Parse(text.Substring(start, at - start), CultureInfo.InvariantCulture);
    }

    static string String(string text, ref int at)
    {
        var s = new StringBuilder();
        for (at++; text[at] != '"'; at++)
        {
            if (text[at] != '\\')
            {
                s.Append(text[at]);
                continue;
            }
            char escaped = text[++at];
            switch (escaped)
            {
            case 'u':
                s.Append((char)int.Parse(text.Substring(at + 1, 4), NumberStyles.HexNumber));
                at += 4;
                break;
            case 't': s.Append('\t'); break;
            case 'n': s.Append('\n'); break;
            case 'r': s.Append('\r'); break;
            case 'b': s.Append('\b'); break;
            case 'f': s.Append('\f'); break;
            default: s.Append(escaped); break;
            }
        }
        at++;
        return s.ToString();
    }

    static char Next(string text, ref int at)
    {
        Blanks(text, ref at);
        return text[at];
    }

    static void Expect(string text, ref int at, char c)
    {
        if (Next(text, ref at) != c)
            throw new FormatException("JSON: expected '" + c + "' at " + at);
        at++;
    }

    static void Blanks(string text, ref int at)
    {
        while (at < text.Length && char.IsWhiteSpace(text[at]))
            at++;
    }
}
