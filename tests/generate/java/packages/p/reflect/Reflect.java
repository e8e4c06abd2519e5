package p.reflect;

// A package whose name begins with p.ref's, and is another.
public class Reflect {
}
