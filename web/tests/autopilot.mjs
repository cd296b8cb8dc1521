// A player's thumb for the page's tests: it reads the game through the page's hook (where the fighter is,
// where the items and the other fighters are) and plays with one finger on the touch screen, as a person
// would: the finger held down and dragged steers, lifting it dashes.
import { hook } from "./support.mjs";

/** Canvas pixels of drag that the floating joystick takes as a full push. */
const kReach = 90;
/** Unarmed, armed fighters nearer than this are run away from; nearer than the panic range, with a dash. */
const kDangerRange = 7;
const kPanicRange = 3;
/** A weapon is run for through danger when the player is this much nearer to it than any armed fighter. */
const kHeadStart = 1;
/** Dashes at a fighter are taken from this near: a push unarmed, a strike armed. */
const kPushRange = 3.5;
const kStrikeRange = 4.5;
/** Power-ups count as this much farther than weapons when choosing an item. */
const kPowerUpDetour = 1.6;
/** A dash goes along the fighter's facing: only taken when it points this close to the goal. */
const kAimCosine = 0.9;
/** Held down this long while moving less than this far, the fighter is taken to be at a wall. */
const kStuckMs = 1200;
const kStuckDistance = 0.4;
const kDetourMs = 1000;
const kDetourDegrees = 70;
const kWeapons = new Set(["Knife", "Shotgun", "Flamegun", "Sawchain"]);

/** Everything the thumb decides on, read in one go inside the page. */
function look(page) {
  return page.evaluate(() => {
    const ask = window.dashHook;
    const value = (object, component, field) => {
      const answer = ask({ cmd: "get", object, component, field });
      return answer.ok ? answer.value : null;
    };
    const at = (name) => {
      const o = ask({ cmd: "object", name });
      return o.exists && o.active ? { name, position: o.position, heading: o.euler[1], tag: o.tag } : null;
    };
    const tagged = (tag) => (ask({ cmd: "find", tag }).objects ?? []).map(at).filter(Boolean);
    const scene = ask({ cmd: "scene" });
    const manager = (field) => value("GameManager", "GameManager", field);
    if (manager("inMenu") !== false) return { scene };
    const name = manager("PlayerCharacter");
    const me = name ? at(name) : null;
    const mine = (field) => (me ? value(name, "Controll", field) : null);
    const enemy = manager("EnemyTutor");
    const arrow = manager("arrowWeapon");
    return {
      scene,
      tutorial: manager("tutorial"),
      tutorStage: manager("tutorStage"),
      finished: ask({ cmd: "object", name: "GameFinished" }).position?.[1] === 0,
      me: me && { ...me, playing: mine("startPlay") === true,
                  dashReady: mine("am_temp") < 0 && mine("ad_temp") > mine("attackDelay") && mine("stunTimer") < 0 },
      opponent: enemy ? at(enemy) : null,
      arrow: arrow ? at(arrow) : null,
      fighters: [...tagged("Player"), ...tagged("Enemy")].filter((f) => f.name !== name),
      items: tagged("Item"),
    };
  });
}

const flat = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
const turned = ([x, z], degrees) => {
  const r = degrees * Math.PI / 180;
  return [x * Math.cos(r) - z * Math.sin(r), x * Math.sin(r) + z * Math.cos(r)];
};

/** Where to go in the tutorial: the knife (or the pointer until it lands), then the opponent. */
function tutorialGoal(state) {
  const { me, opponent, items, arrow } = state;
  if (me.tag === "Enemy" && opponent) return { point: opponent.position, dashRange: kStrikeRange };
  const knife = items.find((item) => item.name === "Knife");
  if (knife) return { point: knife.position };
  if (arrow) return { point: arrow.position };
  return null;
}

/** Where to go in an arena: armed, the nearest unarmed fighter; unarmed, away from danger, to an item, or
 *  into the nearest unarmed fighter for a push. */
function matchGoal(state) {
  const { me, fighters, items } = state;
  const at = me.position;
  const nearest = (list) => list.reduce((best, f) => (!best || flat(at, f.position) < flat(at, best.position) ? f : best), null);
  const prey = nearest(fighters.filter((f) => f.tag === "Player"));
  const armed = fighters.filter((f) => f.tag === "Enemy");
  if (me.tag === "Enemy") return prey && { point: prey.position, dashRange: kStrikeRange };
  let threat = [0, 0], nearestThreat = Infinity;
  for (const f of armed) {
    const d = flat(at, f.position);
    if (d >= kDangerRange) continue;
    const weight = 1 / Math.max(d * d, 0.01);
    threat = [threat[0] + (f.position[0] - at[0]) * weight, threat[1] + (f.position[2] - at[2]) * weight];
    nearestThreat = Math.min(nearestThreat, d);
  }
  let best = null, bestCost = Infinity, bestBeatsThreats = false;
  for (const item of items) {
    const weapon = kWeapons.has(item.name);
    const cost = flat(at, item.position) * (weapon ? 1 : kPowerUpDetour);
    if (cost >= bestCost) continue;
    bestCost = cost;
    best = item;
    const armedNearest = Math.min(Infinity, ...armed.map((f) => flat(item.position, f.position)));
    bestBeatsThreats = weapon && flat(at, item.position) + kHeadStart < armedNearest;
  }
  if (nearestThreat < kDangerRange && !(bestBeatsThreats && nearestThreat > kPanicRange)) {
    const length = Math.hypot(threat[0], threat[1]) || 1;
    return { point: [at[0] - threat[0] / length, at[1], at[2] - threat[1] / length],
             dashRange: nearestThreat < kPanicRange ? 2 : 0 };
  }
  if (best) return { point: best.position };
  return prey && { point: prey.position, dashRange: kPushRange };
}

/** One finger on the page's touch screen, through the browser's own touch events. */
class Finger {
  constructor(cdp, base) {
    this.cdp = cdp;
    this.base = base;
    this.down = false;
  }
  send(type, p) {
    return this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  }
  /** Held down at the base (put down there first) and dragged a full push along `[x, z]` of the world:
   *  the stick's right is the world's +x, its up the world's +z. */
  async steer([x, z]) {
    const length = Math.hypot(x, z) || 1;
    const reach = kReach * 1.2 / length;
    if (!this.down) await this.send("touchStart", this.base);
    this.down = true;
    await this.send("touchMove", { x: this.base.x + x * reach, y: this.base.y - z * reach });
  }
  async lift() {
    if (this.down) await this.send("touchEnd");
    this.down = false;
  }
  async tap() {
    await this.lift();
    await this.send("touchStart", this.base);
    await this.send("touchEnd");
  }
}

/** Plays the tutorial or an arena match with one finger until `until(state)` holds; gives that state.
 *  The finger goes down in the middle of the lower half of the screen, clear of the pause button. */
export async function playUntil(page, until, timeoutMs) {
  const { width, height } = page.viewportSize();
  const cdp = await page.context().newCDPSession(page);
  const finger = new Finger(cdp, { x: width * 0.5, y: height * 0.7 });
  const end = Date.now() + timeoutMs;
  let state, track = [], detour = null, side = 1;
  try {
    for (;;) {
      state = await look(page);
      if (until(state)) return state;
      if (Date.now() > end) throw new Error(`the play did not get there in ${timeoutMs} ms; last seen: ${JSON.stringify(state)}`);
      const now = Date.now();
      if (!state.me) {
        await finger.lift();
      } else if (state.tutorial && state.tutorStage === 0) {
        await finger.tap(); // the first touch drops the tutorial's air box
      } else {
        const goal = state.me.playing ? (state.tutorial ? tutorialGoal(state) : matchGoal(state)) : null;
        if (!goal) {
          await finger.lift();
          track = [];
        } else {
          const at = state.me.position;
          let wanted = [goal.point[0] - at[0], goal.point[2] - at[2]];
          const distance = Math.hypot(...wanted);
          const heading = state.me.heading * Math.PI / 180;
          const aim = distance > 1e-3 ? (Math.sin(heading) * wanted[0] + Math.cos(heading) * wanted[1]) / distance : 0;
          if (goal.dashRange && finger.down && distance < goal.dashRange && aim > kAimCosine && state.me.dashReady) {
            await finger.lift(); // lifting the finger dashes along the facing
            track = [];
          } else {
            // Pressed against a wall, it goes along it to one side for a while; stuck again, the other.
            track.push({ now, at });
            track = track.filter((t) => now - t.now <= kStuckMs);
            if (!detour && track.length > 2 && now - track[0].now > kStuckMs * 0.8 && flat(track[0].at, at) < kStuckDistance) {
              detour = { until: now + kDetourMs, side };
              side = -side;
              track = [];
            }
            if (detour && now > detour.until) detour = null;
            if (detour) wanted = turned(wanted, detour.side * kDetourDegrees);
            await finger.steer(wanted);
          }
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  } finally {
    await finger.lift().catch(() => {});
    await cdp.detach().catch(() => {});
  }
}

/** The stored progress the end of a game writes. */
export async function progress(page) {
  const stored = async (key) => (await hook(page, { cmd: "store_get", key, type: "int" })).value;
  return { gold: await stored("Gold"), level: await stored("Level"), games: await stored("StartGameCount") };
}
