// SPDX-License-Identifier: MIT
// Makes an assembly mcs built against Mono's mscorlib into a .NET Standard 2.0 one: its references
// to mscorlib become references to netstandard 2.0.0.0, and every type it uses must be one that
// netstandard.dll (the facade given) has, or nothing is written.
//   mono Retarget.exe IN.dll OUT.dll netstandard.dll
using System;
using System.Linq;
using Mono.Cecil;

static class Retarget
{
    static readonly byte[] NetStandardToken = { 0xcc, 0x7b, 0x13, 0xff, 0xcd, 0x2d, 0xdd, 0x51 };

    static int Main(string[] args)
    {
        var facade = ModuleDefinition.ReadModule(args[2]);
        var offered = facade.ExportedTypes.Select(t => t.FullName).Concat(facade.Types.Select(t => t.FullName));
        var netstandard = new System.Collections.Generic.HashSet<string>(offered);

        var assembly = AssemblyDefinition.ReadAssembly(args[0]);
        var module = assembly.MainModule;
        var missing = module.GetTypeReferences()
                          .Where(t => t.Scope is AssemblyNameReference && !netstandard.Contains(t.FullName))
                          .Select(t => t.FullName)
                          .ToList();
        var others = module.AssemblyReferences.Where(r => r.Name != "mscorlib").Select(r => r.FullName).ToList();
        if (missing.Count > 0 || others.Count > 0)
        {
            foreach (string name in missing.Concat(others))
                Console.Error.WriteLine("retarget: netstandard 2.0 has no " + name);
            return 1;
        }
        foreach (var reference in module.AssemblyReferences)
        {
            reference.Name = "netstandard";
            reference.Version = new Version(2, 0, 0, 0);
            reference.PublicKeyToken = NetStandardToken;
        }
        // mcs asks for SkipVerification in the old way for unsafe code; .NET Standard has no use for it.
        assembly.SecurityDeclarations.Clear();
        assembly.Write(args[1]);
        Console.WriteLine("retarget: " + args[1] + " uses " + module.GetTypeReferences().Count() +
                          " types, all in netstandard 2.0");
        return 0;
    }
}
