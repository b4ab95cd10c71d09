// SPDX-License-Identifier: MIT
// Times the C# binding against .NET's own radix conversions on the same column of values below
// 50^8: Encode against Convert.ToString(v, 16), Decode against Convert.ToInt64(s, 16), each as a
// loop of scalar calls and (for base50) as one array call. Rounds interleave the jobs; each
// job's best round is printed, with its time per value and its ratio to the .NET conversion, in
// wall time and in the process's processor time (all its threads, the collector's too).
//   mono --optimize=all dotnet_bench.exe [VALUES] [ROUNDS]
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Linq;
using Base50;

public static class DotnetBench
{
    static void Main(string[] args)
    {
        int count = args.Length > 0 ? int.Parse(args[0]) : 10000000;
        int rounds = args.Length > 1 ? int.Parse(args[1]) : 3;
        var values = new ulong[count];
        ulong state = 88172645463325252UL;
        for (int i = 0; i < count; i++)
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            values[i] = state % 39062500000000UL;
        }
        string[] codes = Base50Converter.Encode(values);
        var hex = values.Select(v => Convert.ToString((long)v, 16)).ToArray();

        var jobs = new List<KeyValuePair<string, Action>> {
            Job("encode: Convert.ToString(v, 16), a loop", () => {
                var output = new string[count];
                for (int i = 0; i < count; i++)
                    output[i] = Convert.ToString((long)values[i], 16);
                Keep(output[count - 1]);
            }),
            Job("encode: Base50Converter.Encode(ulong), a loop", () => {
                var output = new string[count];
                for (int i = 0; i < count; i++)
                    output[i] = Base50Converter.Encode(values[i]);
                Keep(output[count - 1]);
            }),
            Job("encode: Base50Converter.Encode(ulong[])", () => Keep(Base50Converter.Encode(values)[count - 1])),
            Job("decode: Convert.ToInt64(s, 16), a loop", () => {
                var output = new long[count];
                for (int i = 0; i < count; i++)
                    output[i] = Convert.ToInt64(hex[i], 16);
                Keep(output[count - 1].ToString());
            }),
            Job("decode: Base50Converter.Decode(string), a loop", () => {
                var output = new ulong[count];
                for (int i = 0; i < count; i++)
                    output[i] = Base50Converter.Decode(codes[i]);
                Keep(output[count - 1].ToString());
            }),
            Job("decode: Base50Converter.Decode(string[])", () => Keep(Base50Converter.Decode(codes)[count - 1].ToString())),
        };
        var best = jobs.ToDictionary(j => j.Key, j => double.MaxValue);
        var bestCpu = jobs.ToDictionary(j => j.Key, j => double.MaxValue);
        var process = Process.GetCurrentProcess();
        for (int round = 0; round < rounds; round++)
        {
            foreach (var job in jobs)
            {
                GC.Collect();
                GC.WaitForPendingFinalizers();
                process.Refresh();
                TimeSpan cpu = process.TotalProcessorTime;
                var watch = Stopwatch.StartNew();
                job.Value();
                best[job.Key] = Math.Min(best[job.Key], watch.Elapsed.TotalSeconds);
                process.Refresh();
                bestCpu[job.Key] = Math.Min(bestCpu[job.Key], (process.TotalProcessorTime - cpu).TotalSeconds);
            }
        }
        Console.WriteLine("{0:N0} values, best of {1} rounds; kernel {2}", count, rounds, Base50Converter.Kernel);
        Console.WriteLine("| job | wall time | per value | against .NET's | processor time | against .NET's |");
        Console.WriteLine("|---|---|---|---|---|---|");
        foreach (var job in jobs)
        {
            string direction = job.Key.Split(':')[0];
            string reference = jobs.First(j => j.Key.StartsWith(direction, StringComparison.Ordinal)).Key;
            double seconds = best[job.Key], cpu = bestCpu[job.Key];
            Console.WriteLine("| {0} | {1:F2} s | {2:F0} ns | {3:F2} × | {4:F2} s | {5:F2} × |", job.Key, seconds,
                              seconds * 1e9 / count, seconds / best[reference], cpu, cpu / bestCpu[reference]);
        }
    }

    static KeyValuePair<string, Action> Job(string name, Action run)
    {
        return new KeyValuePair<string, Action>(name, run);
    }

    // The last result of each job is kept where the JIT cannot see that nothing reads it.
    public static string Kept;

    static void Keep(string last)
    {
        Kept = last;
    }
}
