// SPDX-License-Identifier: MIT
// A program of a user of the NuGet package: built against the assembly restored from it, run
// beside the native library it carries. Prints what it got, and which libbase50 it loaded.
using System;
using System.IO;
using System.Linq;
using Base50;

static class PackageConsumer
{
    static void Main()
    {
        Console.WriteLine("Encode(885) = " + Base50Converter.Encode(885));
        try
        {
            Base50Converter.Decode("hz");
        }
        catch (FormatException e)
        {
            Console.WriteLine("Decode(\"hz\"): " + e.GetType().Name + ": " + e.Message);
        }
        Console.WriteLine("Decode(column) = " + string.Join(",", Base50Converter.Decode(new[] { "HZ", "000J@WZœ" })));
        Console.WriteLine("Version = " + Base50Converter.Version);
        string loaded = File.ReadAllLines("/proc/self/maps").Select(line => line.Split(' ').Last())
                            .First(path => Path.GetFileName(path).StartsWith("libbase50", StringComparison.Ordinal));
        Console.WriteLine("loaded " + loaded);
    }
}
