package p.ref;

public class Ref {
}
