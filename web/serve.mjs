// Serves the built page (build/web/web) on a local port, for a browser on this machine or a phone on the
// same network. Usage: node web/serve.mjs [--host ADDRESS] [--port N] [--root FOLDER]
// Prints "serving http://HOST:PORT/" once it listens; Ctrl-C stops it.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const here = fileURLToPath(new URL(".", import.meta.url));
const options = { host: "127.0.0.1", port: "8080", root: resolve(here, "..", "build", "web", "web") };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const name = args[i].replace(/^--/, "");
  if (!(name in options) || args[i + 1] === undefined) {
    console.error(`serve: unknown or incomplete option "${args[i]}" (options: --host, --port, --root)`);
    process.exit(2);
  }
  options[name] = args[i + 1];
}
const root = resolve(options.root);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

// The game's connectivity probe in the browser asks this origin (a page can read no other); any text of at
// least the 80 characters it reads says the connection works.
const probeAnswer = "online: the page's server answers the game's connectivity probe.".padEnd(100, ".") + "\n";

const server = createServer((request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://page").pathname);
  if (path === "/probe" && request.method === "GET") {
    response.writeHead(200, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store" });
    response.end(probeAnswer);
    return;
  }
  const file = normalize(join(root, path === "/" ? "dash-arena.html" : path));
  let size = -1;
  if (file.startsWith(root + sep)) {
    try {
      const stat = statSync(file);
      if (stat.isFile()) size = stat.size;
    } catch { /* answered as missing below */ }
  }
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
  } else if (size < 0) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
  } else {
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream",
                              "Content-Length": size, "Cache-Control": "no-cache" });
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  }
});
server.on("error", (error) => {
  console.error(`serve: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  process.exit(1);
});
server.listen(Number(options.port), options.host, () => {
  console.log(`serving http://${options.host}:${server.address().port}/ from ${root}`);
});
