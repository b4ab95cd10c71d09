// SPDX-License-Identifier: MIT
// Bundles ES modules into one: every module the entry imports, directly or not, is inlined once
// before the first module that needs it, inside an async function of its own, so that only its
// exports are seen (as the object it returns) and its top-level await still works. It reads the
// forms this project's sources use: `import name, { a, b as c } from "…";`, `export` before a
// function, class, const or let, and `export default name;`.
const importStatement = /^import\s+(?:(\w+)\s*,?\s*)?(?:\{([^}]*)\}\s*)?from\s+"([^"]+)";?[ \t]*\n/gm;
const exportDeclaration = /^export\s+((?:async\s+)?function\*?|class|const|let)\s+([\w$]+)/gm;
const exportDefault = /^export\s+default\s+([\w$]+);?[ \t]*$/gm;

/**
 * The entry module's text with its imports inlined; its own exports stay as they are.
 * @param {{ path: string, text: string }} entry
 * @param {(specifier: string, from: string) => { path: string, text: string }} load a module,
 *   by the specifier an import names and the path of the module that imports it
 */
export function bundle(entry, load) {
  const inlined = new Map(); // path -> the name of its exports object, once its text is out
  const chunks = [];

  // The module's text with each import replaced by constants read from the imported module's
  // exports object, which is inlined first.
  function withImportsInlined(path, text) {
    return text.replace(importStatement, (_, defaultName, names, specifier) => {
      const module = load(specifier, path);
      const exports = inline(module);
      const bindings = [];
      if (defaultName) bindings.push(`default: ${defaultName}`);
      for (const name of (names ?? "").split(",").map((n) => n.trim()).filter(Boolean)) {
        const [imported, local = imported] = name.split(/\s+as\s+/);
        if (!exports.names.includes(imported)) throw new Error(`${path}: ${module.path} does not export ${imported}`);
        bindings.push(imported === local ? local : `${imported}: ${local}`);
      }
      return `const { ${bindings.join(", ")} } = ${exports.object};\n`;
    });
  }

  function inline({ path, text }) {
    if (inlined.has(path)) {
      const exports = inlined.get(path);
      if (exports === null) throw new Error(`${path} imports itself through the modules it imports`);
      return exports;
    }
    inlined.set(path, null);
    const names = [];
    const body = withImportsInlined(path, text)
      .replace(exportDeclaration, (_, kind, name) => {
        names.push(name);
        return `${kind} ${name}`;
      })
      .replace(exportDefault, (_, name) => {
        names.push("default");
        return `const $default = ${name};`;
      });
    const members = names.map((name) => (name === "default" ? "default: $default" : name));
    const exports = { object: `$module${chunks.length}`, names };
    chunks.push(`const ${exports.object} = await (async () => {\n${body}\nreturn { ${members.join(", ")} };\n})();`);
    inlined.set(path, exports);
    return exports;
  }

  const main = withImportsInlined(entry.path, entry.text);
  return [...chunks, main].join("\n");
}
